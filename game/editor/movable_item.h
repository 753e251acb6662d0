// MovableItem and its subclasses: what the level editor may do with each placed thing, how it resizes,
// whether it has several parts, how it glows when selected and how a deletion hides it for undo.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"

namespace engine {
class BoxCollider;
class Renderable;
}  // namespace engine

namespace OstrilonGame {
class ItemLoader;
}

namespace DrawPuzzle3DGame::Editor {

class DrawEditor;

/// An editor item: a scene object of the editor scene with no game behaviour. The editor that lists it
/// is set by DrawEditor::AddItem. Main thread only.
class MovableItem : public engine::Component {
public:
    static constexpr int SCALE_FUNCTION = 1;
    static constexpr int MOVE_FUNCTION = 2;
    static constexpr int ROTATE_FUNCTION = 4;
    static constexpr int DELETE_FUNCTION = 8;
    static constexpr int CLONE_FUNCTION = 16;

    void Awake() override { OnCreate(); }
    /// Collects the renderers and looks up the layer "Ghost".
    virtual void OnCreate();

    virtual bool ResizeHorizontal() const { return false; }
    virtual bool ResizeVerticle() const { return false; }
    virtual bool IsMultipleItems() const { return false; }
    /// Sizes: the item's own local scale x and y by default. Writing clamps into [MinScale, MaxScale].
    virtual float HorizontalScale() const;
    virtual void SetHorizontalScale(float value);
    virtual float VerticalScale() const;
    virtual void SetVerticalScale(float value);
    virtual float MinScale() const { return 0.5f; }
    virtual float MaxScale() const { return 5.0f; }
    /// The sum of the function bits the HUD offers for this item.
    virtual int FunctionBit() const { return MOVE_FUNCTION | DELETE_FUNCTION | CLONE_FUNCTION; }

    bool MarkDelete() const { return markDelete; }
    /// Stores the mark; the object is active exactly when not deleted.
    void SetMarkDelete(bool value);
    bool IsSelected() const { return isSelected; }
    DrawEditor* LevelEditor() const { return levelEditor; }
    void SetLevelEditor(DrawEditor* editor) { levelEditor = editor; }
    /// Collects every renderer below the item (inactive ones too) and their layers, once.
    void InitRenderers();
    /// Glow on: every renderer's object moves to the highlight layer. Nothing when already selected.
    void Select();
    /// Glow off: every renderer's object gets its layer back. Nothing when not selected.
    void Deselect();
    /// The objects that glow while selected (for the highlight camera's halo).
    std::vector<engine::Renderable*> Renderers() const;

protected:
    float Clamp(float value) const;

    bool markDelete = false;
    bool renderersCollected = false;
    std::vector<int> saveLayer;
    std::vector<engine::Handle<engine::Renderable>> renderers;
    int highlightLayer = -1;
    DrawEditor* levelEditor = nullptr;
    bool isSelected = false;
};

/// A plain item (alien, bomb, football thrower): move, delete, clone.
class Alien : public MovableItem {};
class Bomb : public MovableItem {};
class Football : public MovableItem {};

/// The brain to collect: it can only be moved.
class Brain : public MovableItem {
public:
    int FunctionBit() const override { return MOVE_FUNCTION; }
};

/// The main character's placeholder, dressed in the equipped outfit once the game data is ready.
class Character : public MovableItem {
public:
    template <typename B>
    static void Reflect(B& b);
    int FunctionBit() const override { return MOVE_FUNCTION; }
    void OnCreate() override;
    void Start() override;

    engine::Handle<OstrilonGame::ItemLoader> loader;

private:
    engine::Task LoadOutfit();
};

/// A resizable platform: sizes live on the inner shape `platform` (a unit box) and the item's own box
/// collider follows them; the resize handles go to `horizontalPoints` and `verticlePoints`.
class PlatformItem : public MovableItem {
public:
    template <typename B>
    static void Reflect(B& b);
    bool ResizeHorizontal() const override { return !horizontalPoints.empty(); }
    bool ResizeVerticle() const override { return !verticlePoints.empty(); }
    float HorizontalScale() const override;
    void SetHorizontalScale(float value) override;
    float VerticalScale() const override;
    void SetVerticalScale(float value) override;
    int FunctionBit() const override { return 31; }

    engine::Handle<engine::GameObject> platform;
    engine::Handle<engine::BoxCollider> boxCollider;
    std::vector<engine::Handle<engine::GameObject>> horizontalPoints;
    std::vector<engine::Handle<engine::GameObject>> verticlePoints;
};

class PlatformRectangle : public PlatformItem {};
class PlatformSquare : public PlatformItem {};
class Bouncing : public PlatformItem {};

/// A wall block: never thinner than one unit.
class Block : public PlatformItem {
public:
    float MinScale() const override { return 1.0f; }
};

/// A swing seat: resizes only across, up to 4.
class PlatformSwing : public PlatformItem {
public:
    bool ResizeVerticle() const override { return false; }
    float MaxScale() const override { return 4.0f; }
};

/// A fan: only its wind height resizes (2 to 10); the selectable box covers the lower half of the wind.
class Fan : public PlatformItem {
public:
    template <typename B>
    static void Reflect(B& b);
    float MinScale() const override { return 2.0f; }
    float MaxScale() const override { return 10.0f; }
    float HorizontalScale() const override { return storedHorizontal; }
    void SetHorizontalScale(float value) override { storedHorizontal = value; }
    void SetVerticalScale(float value) override;

    engine::Handle<engine::Renderable> m_renderer;

private:
    float storedHorizontal = 0;
};

/// An item of several parts placed one by one (a pair of portals); one box collider per part.
class MultipleItem : public MovableItem {
public:
    template <typename B>
    static void Reflect(B& b);
    bool IsMultipleItems() const override { return ItemCount() > 0; }
    int FunctionBit() const override { return MOVE_FUNCTION | ROTATE_FUNCTION | DELETE_FUNCTION; }
    int ItemCount() const { return static_cast<int>(multipleItems.size()); }
    /// Part `index`, or nullptr outside 0..ItemCount()-1.
    engine::Transform* GetItemAt(int index) const;
    /// Collects the item's box colliders once.
    virtual void UpdateBoxColliders();

    std::vector<engine::Handle<engine::GameObject>> multipleItems;
    std::vector<engine::Handle<engine::BoxCollider>> boxColliders;
};

/// A pair of portals: each collider follows its part, so each part stays selectable where it is.
class Portal : public MultipleItem {
public:
    void UpdateBoxColliders() override;
};

}  // namespace DrawPuzzle3DGame::Editor
