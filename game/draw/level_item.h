// DrawPuzzle3DGame::LevelItem: the base of every draw-puzzle item, with its answers for the level text.
#pragma once

#include "engine/core/transform.h"
#include "game/levels/level_generic.h"

namespace DrawPuzzle3DGame {

class Level;

/// Every draw-puzzle item derives from it, so the level adopts it at BeginLevel. The size questions say
/// which size fields the item's level text record carries (horizontal first); writes of a size the item
/// does not have do nothing. Main thread only.
class LevelItem : public Base::LevelItemGeneric<Level, LevelItem> {
public:
    virtual float MIN_SCALE() const { return 0.5f; }
    virtual float MAX_SCALE() const { return 5; }
    virtual bool IsMultipleItems() const { return false; }
    virtual bool ResizeHorizontal() const { return false; }
    virtual bool ResizeVertical() const { return false; }
    virtual float HorizontalScale() const { return GetTransform().LocalScale().x; }
    virtual void SetHorizontalScale(float value) { (void)value; }
    virtual float VerticalScale() const { return GetTransform().LocalScale().y; }
    virtual void SetVerticalScale(float value) { (void)value; }

    /// Fields of this item's level text record, the name included: 1 + 3 + sizes + 3 (a multi-part item:
    /// 1 + 6 per part).
    virtual int RecordFieldCount() const {
        return 7 + (ResizeHorizontal() ? 1 : 0) + (ResizeVertical() ? 1 : 0);
    }
};

}  // namespace DrawPuzzle3DGame
