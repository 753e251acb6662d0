// Pieces::Level, Pieces::LevelItem and Pieces::PieceItem: a figure of numbered slots that loose pieces fill.
#pragma once

#include <deque>
#include <map>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/scene_event.h"
#include "engine/core/transform.h"
#include "game/levels/level_generic.h"

namespace Pieces {

class Level;

/// Every item of the pieces mode derives from it.
class LevelItem : public Base::LevelItemGeneric<Level, LevelItem> {};

/// A numbered place: below the level's `targets` it is a slot; as an ActivePiece it is a loose piece.
class PieceItem : public LevelItem {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("ID", &PieceItem::ID).Field("takenEvent", &PieceItem::takenEvent);
    }
    int ID = -1;
    /// Called when a slot is given to a piece (the scene hides the slot's number).
    engine::SceneEvent takenEvent;
};

/// The level object of a pieces scene. A piece that finds no free slot of its number loses at once; the
/// level wins when the last slot has been taken and its piece has landed. Main thread only.
class Level : public Base::LevelGeneric<Level, LevelItem> {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.template Base<Base::Level>();
        b.Field("targets", &Level::targets);
        b.Method("CompleteFlying", &Level::CompleteFlying);
    }

    /// After the framework's start: every PieceItem below `targets`, in child order, is a free slot.
    void BeginLevel(bool isRefresh) override;
    /// Takes the first free slot numbered `id` (counting it as finished), or null when none is left.
    engine::Transform* GetTargetTransform(int id);
    /// Wins once every slot is taken (a landed piece, or a scene event, calls it).
    void CompleteFlying();

    int TotalPieces() const { return totalPieces; }
    int FinishPieces() const { return finishPieces; }

    engine::Handle<engine::GameObject> targets;

private:
    int totalPieces = 0;
    int finishPieces = 0;
    std::map<int, std::deque<engine::Handle<engine::GameObject>>> targetList;
};

}  // namespace Pieces
