// Base::LevelItem and LevelItemGeneric<P, C>: the pieces of a puzzle that a level owns and ticks.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer_handler.h"

namespace Base {

/// The empty base of every level item, so tools can find items of any mode.
class LevelItem : public engine::Component {};

/// An item of the mode whose level class is P and whose item base is C. The level adopts it (SetLevel,
/// BeginLevel), ticks it while it is in its list and not deleted, and removes it at the next UpdateLevel
/// after Delete(). Pointer events reach the Process hooks only between BeginLevel and EndLevel; a null
/// event (not a pointer event) is dropped. Main thread only.
template <typename P, typename C>
class LevelItemGeneric : public LevelItem {
public:
    using LevelType = P;

    void Awake() override { OnCreate(); }
    void OnDestroy() override { OnDestruct(); }
    virtual void OnCreate() {}
    virtual void OnDestruct() {}
    virtual void BeginLevel() {
        isDeleted = false;
        processTouch = true;
    }
    virtual void EndLevel() { processTouch = false; }
    virtual void UpdateLevel(float dt) { (void)dt; }
    virtual void FixedUpdateLevel(float dt) { (void)dt; }
    virtual void LateUpdateLevel(float dt) { (void)dt; }
    virtual void ProcessPointerDown(const engine::PointerEvent& e) { (void)e; }
    virtual void ProcessPointerUp(const engine::PointerEvent& e) { (void)e; }
    virtual void ProcessDrag(const engine::PointerEvent& e) { (void)e; }

    void SetLevel(P* owner) { level = owner; }
    P* GetLevel() const { return level.Get(); }
    /// Forward to the level; nothing when the item has no level.
    void SetWin() {
        if (P* l = level.Get()) l->SetWin();
    }
    void SetLose() {
        if (P* l = level.Get()) l->SetLose();
    }
    void Delete() { isDeleted = true; }
    bool IsDeleted() const { return isDeleted; }
    bool ProcessesTouch() const { return processTouch; }

    void OnPointerDown(const engine::PointerEvent* e) {
        if (processTouch && e) ProcessPointerDown(*e);
    }
    void OnPointerUp(const engine::PointerEvent* e) {
        if (processTouch && e) ProcessPointerUp(*e);
    }
    void OnDrag(const engine::PointerEvent* e) {
        if (processTouch && e) ProcessDrag(*e);
    }

protected:
    engine::Handle<P> level;
    bool isDeleted = false;
    bool processTouch = false;
};

}  // namespace Base
