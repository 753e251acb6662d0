// Pieces::Level: the free slots by number, and the win when all are filled.
#include "game/levels/pieces/pieces_level.h"

#include <vector>

#include "engine/core/game_object.h"

namespace Pieces {

void Level::BeginLevel(bool isRefresh) {
    LevelGeneric::BeginLevel(isRefresh);
    targetList.clear();
    finishPieces = 0;
    std::vector<PieceItem*> slots;
    if (engine::GameObject* rootObject = targets.Get()) {
        engine::Transform* root = &rootObject->GetTransform();
        // Descendants only: a PieceItem on the root itself is not a slot.
        for (size_t i = 0; i < root->ChildCount(); ++i)
            root->GetChild(i)->GetGameObject().GetComponentsInChildren(slots, true);
    }
    totalPieces = static_cast<int>(slots.size());
    for (PieceItem* slot : slots)
        targetList[slot->ID].emplace_back(&slot->GetGameObject());
}

engine::Transform* Level::GetTargetTransform(int id) {
    auto found = targetList.find(id);
    while (found != targetList.end() && !found->second.empty()) {
        engine::GameObject* slot = found->second.front().Get();
        found->second.pop_front();
        if (!slot) continue;
        ++finishPieces;
        if (auto* item = slot->GetComponent<PieceItem>()) item->takenEvent.Invoke();
        return &slot->GetTransform();
    }
    return nullptr;
}

void Level::CompleteFlying() {
    if (finishPieces >= totalPieces) SetWin();
}

}  // namespace Pieces
