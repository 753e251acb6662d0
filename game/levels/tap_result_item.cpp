// TapResultItem: reports its outcome to the level that holds it.
#include "game/levels/tap_result_item.h"

#include "engine/core/game_object.h"
#include "game/levels/level.h"

namespace Base {

void TapResultItem::OnTap(const engine::TouchInfo& info) {
    (void)info;
    Trigger();
}

void TapResultItem::Trigger() {
    Level* level = GetComponentInParent<Level>(true);
    if (!level) return;
    if (isWin)
        level->SetWin();
    else
        level->SetLose();
}

}  // namespace Base
