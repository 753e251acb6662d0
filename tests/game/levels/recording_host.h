// A level host for tests: runs a level without the play controller and records what the level asks of it.
#pragma once

#include <functional>
#include <vector>

#include "game/levels/level_host.h"

namespace gametest {

/// Counts results and records hint and pause requests; `finished` (when set) hears each result, and `next`
/// (when set) gets every request passed on, so a test can watch a level the play controller runs.
class RecordingHost : public Base::LevelHost {
public:
    void FinishLevel(bool won) override {
        ++(won ? wins : losses);
        if (finished) finished(won);
        if (next) next->FinishLevel(won);
    }
    void SetHint(Hint hint) override {
        hints.push_back(hint);
        if (next) next->SetHint(hint);
    }
    void SetPaused(bool paused) override {
        pauses.push_back(paused);
        if (next) next->SetPaused(paused);
    }

    int wins = 0, losses = 0;
    std::vector<Hint> hints;
    std::vector<bool> pauses;
    std::function<void(bool won)> finished;
    Base::LevelHost* next = nullptr;
};

}  // namespace gametest
