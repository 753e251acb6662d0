// PlaceholderLevel: a level of any mode that only waits for one of its tap items to decide it.
#pragma once

#include <string>

#include "game/levels/level.h"

namespace Base {

/// Counts its frames and remembers how it was begun; the tap items end it. Main thread only.
class PlaceholderLevel : public Level {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.template Base<Level>();
        b.Field("mode", &PlaceholderLevel::mode);
    }
    void BeginLevel(bool isRefresh) override {
        begun = true;
        beganAsRefresh = isRefresh;
    }
    void EndLevel(bool isRefresh) override {
        (void)isRefresh;
        ended = true;
    }
    void UpdateLevel(float dt) override {
        (void)dt;
        ++updates;
    }

    std::string mode;
    bool begun = false;
    bool beganAsRefresh = false;
    bool ended = false;
    int updates = 0;
};

}  // namespace Base
