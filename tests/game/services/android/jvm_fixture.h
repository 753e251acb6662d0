// JvmFixture: one desktop JVM per test process, with the Java test doubles of the Android classes on its
// class path and JNI checking on; each test starts with empty call records and an activity.
#pragma once

#include <gtest/gtest.h>
#include <jni.h>

#include <memory>
#include <string>

#include "game/services/android/android_context.h"

class JvmFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /// The calls the doubles recorded since the last Calls(), one per line.
    std::string Calls();
    /// Makes every later call the doubles record under `name` throw.
    void Fail(const char* name);
    /// Waits until the tasks posted to the double's UI thread have run.
    void AwaitUiThread();
    /// The last lines of the game's log, joined with "\n".
    static std::string RecentLog();

    JNIEnv* env = nullptr;
    std::shared_ptr<Corvane::AndroidContext> context;

private:
    jclass CallsClass();
};
