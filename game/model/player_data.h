// PlayerData: the wallet (cash, hints, hearts) and the IQ score, with change and save events.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/event.h"

namespace OstrilonGame {

/// a + b and a * b held to the 32-bit range instead of wrapping: wallet and score sums take their inputs
/// from the remote configuration.
inline int ClampedSum(int a, int b) {
    const int64_t sum = int64_t{a} + int64_t{b};
    return static_cast<int>(
        std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
inline int ClampedProduct(int a, int b) {
    const int64_t product = int64_t{a} * int64_t{b};
    return static_cast<int>(
        std::clamp<int64_t>(product, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// One per game, held by GameSystem. Saving is not done here: GameSystem listens to the save events and
/// writes the preferences store. Main thread only.
class PlayerData {
public:
    /// Adds (negative spends), clamps at 0 and at the largest int; raises CashSavedEvent unless a skip batch
    /// is running, then CashChangedEvent.
    void AddCash(int cash);
    /// Adds, clamps at 0 and at the largest int; raises HintChangedEvent, then HintSavedEvent unless a skip
    /// batch is running.
    void AddHint(int hint);
    /// Adds, clamps at 0 (no limit above but the largest int), raises HeartsChangedEvent.
    void AddHeart(int additional);
    /// Store as given, reset that kind's skip counter, raise only the change event.
    void SetCash(int cash);
    void SetHint(int hint);
    void SetHeart(int hearts);
    /// The next `num` - 1 additions of that kind are not saved; the `num`-th is.
    void AddSkipCashTrigger(int num) { skipEventTrigger += num; }
    void AddSkipHintTrigger(int num) { skipHintTrigger += num; }
    bool IsEnoughCash(int cash) const { return totalCash >= cash; }
    bool IsEnoughHint(int hint) const { return totalHint >= hint; }
    bool MarkedIncreaseIQ() {
        shouldIncreaseIQ = true;
        return true;
    }
    /// Stores without an event (the level-list rebuild sets the score this way).
    void SetIQ(int value) { iqPoints = value; }
    /// Adds, held to the int range; raises IQChangedEvent.
    void AddIQ(int iq);
    void IncreaseIQ() { AddIQ(1); }

    int TotalCash() const { return totalCash; }
    int TotalHint() const { return totalHint; }
    int TotalHearts() const { return totalHearts; }
    int IQPoints() const { return iqPoints; }
    bool ShouldIncreaseIQ() const { return shouldIncreaseIQ; }

    engine::Event<> HeartsChangedEvent, CashChangedEvent, CashSavedEvent, HintChangedEvent, HintSavedEvent;
    engine::Event<int> IQChangedEvent;

private:
    int totalHearts = 0;
    int totalCash = 0;
    int totalHint = 0;
    int skipEventTrigger = 0;
    int skipHintTrigger = 0;
    int iqPoints = 0;
    bool shouldIncreaseIQ = false;
};

}  // namespace OstrilonGame
