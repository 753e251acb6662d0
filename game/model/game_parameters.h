// GameParameters: the seven tuning integers (cash rewards, multipliers, daily cash unit, video hearts).
#pragma once

namespace OstrilonGame {

/// The tuning record, as the remote configuration's "gameParams" carries it.
struct GameParam {
    int levelCash = 0;
    int shopVideoCash = 0;
    int multiplier = 0;
    int superMultiplier = 0;
    int giftProgressLevelInc = 0;
    int cashFactor = 0;
    int rvHearts = 0;

    bool IsAllZero() const {
        return levelCash == 0 && shopVideoCash == 0 && multiplier == 0 && superMultiplier == 0 &&
               giftProgressLevelInc == 0 && cashFactor == 0 && rvHearts == 0;
    }
};

/// Holds the current tuning record; starts all zero until InitDefaultValue or SetGameData. A plain value.
class GameParameters {
public:
    /// Fills the built-in defaults, only into an all-zero record.
    void InitDefaultValue();
    /// Copies `record` in; a multiplier at or above the super multiplier lifts the latter to multiplier + 1.
    void SetGameData(const GameParam& record);

    int LevelCash() const { return data.levelCash; }
    int ShopVideoCash() const { return data.shopVideoCash; }
    int Multiplier() const { return data.multiplier; }
    int SuperMultiplier() const { return data.superMultiplier; }
    int GiftProgressLevelInc() const { return data.giftProgressLevelInc; }
    int CashFactor() const { return data.cashFactor; }
    int RvHearts() const { return data.rvHearts; }
    const GameParam& Data() const { return data; }

private:
    GameParam data;
};

}  // namespace OstrilonGame
