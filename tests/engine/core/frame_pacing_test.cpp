// The frame loop's pacing: a windowed run idles at its idle rate until something asks for the full one,
// a headless (scripted) run steps exactly one frame time per frame whatever is asked.
#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/engine.h"
#include "engine/core/time.h"

namespace {

TEST(FramePacingTest, AWindowedRunIdlesUntilSomethingAsksForTheFullRate) {
    engine::Engine engine(engine::EngineSettings{.headless = false, .fullRateHold = 60});
    EXPECT_FALSE(engine.AtFullRate());
    // Four idle frames are at least three idle frame times apart (a busy machine only makes it longer).
    const auto start = std::chrono::steady_clock::now();
    engine.Run(4);
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(took, 3 * engine.Settings().idleFrameTime * 0.95);
    engine.KeepFullRate();
    EXPECT_TRUE(engine.AtFullRate());
}

TEST(FramePacingTest, AFullRateRequestEndsAfterItsHold) {
    engine::Engine engine(engine::EngineSettings{.headless = false, .fullRateHold = 0.02});
    engine.KeepFullRate();
    engine.Run(3);  // at least two idle frame times, past the hold
    EXPECT_FALSE(engine.AtFullRate());
}

TEST(FramePacingTest, AHeadlessRunStepsOneFrameTimeWhateverIsAsked) {
    engine::Engine engine(engine::EngineSettings{.headless = true});
    EXPECT_TRUE(engine.AtFullRate());
    engine.Run(3);
    engine.KeepFullRate();
    engine.Run(3);
    EXPECT_EQ(engine::Time::FrameCount(), 6u);
    EXPECT_NEAR(engine::Time::UnscaledTime(), 5 * engine.Settings().frameTime, 1e-6);
    EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), static_cast<float>(engine.Settings().frameTime));
}

}  // namespace
