// PlayerData: wallet arithmetic and the skip counters that save a batch of additions once.
#include "game/model/player_data.h"

#include <algorithm>

namespace OstrilonGame {

void PlayerData::AddCash(int cash) {
    totalCash = std::max(ClampedSum(totalCash, cash), 0);
    if (skipEventTrigger >= 1) --skipEventTrigger;
    if (skipEventTrigger == 0) CashSavedEvent.Invoke();
    CashChangedEvent.Invoke();
}

void PlayerData::AddHint(int hint) {
    totalHint = std::max(ClampedSum(totalHint, hint), 0);
    if (skipHintTrigger >= 1) --skipHintTrigger;
    HintChangedEvent.Invoke();
    // Read again: a change listener may have started a new batch.
    if (skipHintTrigger == 0) HintSavedEvent.Invoke();
}

void PlayerData::AddHeart(int additional) {
    totalHearts = std::max(ClampedSum(totalHearts, additional), 0);
    HeartsChangedEvent.Invoke();
}

void PlayerData::SetCash(int cash) {
    totalCash = cash;
    skipEventTrigger = 0;
    CashChangedEvent.Invoke();
}

void PlayerData::SetHint(int hint) {
    totalHint = hint;
    skipHintTrigger = 0;
    HintChangedEvent.Invoke();
}

void PlayerData::SetHeart(int hearts) {
    totalHearts = hearts;
    HeartsChangedEvent.Invoke();
}

void PlayerData::AddIQ(int iq) {
    iqPoints = ClampedSum(iqPoints, iq);
    shouldIncreaseIQ = false;
    IQChangedEvent.Invoke(iqPoints);
}

}  // namespace OstrilonGame
