// PlayerData: the wallet (cash, hints, hearts) and the IQ score, with change and save events.
#pragma once

#include "engine/core/event.h"

namespace OstrilonGame {

/// One per game, held by GameSystem. Saving is not done here: GameSystem listens to the save events and
/// writes the preferences store. Main thread only.
class PlayerData {
public:
    /// Adds (negative spends), clamps at 0; raises CashSavedEvent unless a skip batch is running, then
    /// CashChangedEvent.
    void AddCash(int cash);
    /// Adds, clamps at 0; raises HintChangedEvent, then HintSavedEvent unless a skip batch is running.
    void AddHint(int hint);
    /// Adds, clamps at 0 (no upper limit), raises HeartsChangedEvent.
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
