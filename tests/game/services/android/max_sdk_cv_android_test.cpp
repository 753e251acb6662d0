// The Android advertising bridge driven on a desktop JVM against a test double of the app's MAX bridge.
#include "game/services/android/max_sdk_cv_android.h"

#include <gmock/gmock.h>

#include <functional>
#include <ostream>
#include <thread>

#include "tests/game/services/android/jvm_fixture.h"

using ::testing::HasSubstr;

namespace {

struct Operation {
    const char* name;
    std::function<void(Corvane::MaxSdkCVAndroid&)> call;
    const char* expected;
};

void PrintTo(const Operation& operation, std::ostream* out) {
    *out << operation.name;
}

class MaxSdkCVAndroidTest : public JvmFixture, public ::testing::WithParamInterface<Operation> {};

TEST_P(MaxSdkCVAndroidTest, ForwardsToTheJavaBridgeWithItsArguments) {
    Corvane::MaxSdkCVAndroid max(context);
    GetParam().call(max);
    EXPECT_EQ(Calls(), GetParam().expected);
}

using Max = Corvane::MaxSdkCVAndroid;
INSTANTIATE_TEST_SUITE_P(
    TenOperations, MaxSdkCVAndroidTest,
    ::testing::Values(
        Operation{"SetSdkKey", [](Max& m) { m.SetSdkKey("key"); }, "Max.setSdkKey(key)"},
        Operation{"InitializeSdk", [](Max& m) { m.InitializeSdk("a,b"); },
                  "Max.initializeSdk(activity, a,b)"},
        Operation{"HideBanner", [](Max& m) { m.HideBanner("ban"); }, "Max.hideBanner(ban)"},
        Operation{"CreateBanner", [](Max& m) { m.CreateBanner("ban", "bottom_center"); },
                  "Max.createBanner(ban, bottom_center)"},
        Operation{"ShowBanner", [](Max& m) { m.ShowBanner("ban"); }, "Max.showBanner(ban)"},
        Operation{"LoadInterstitial", [](Max& m) { m.LoadInterstitial("int"); }, "Max.loadInterstitial(int)"},
        Operation{"IsInterstitialReady", [](Max& m) { EXPECT_TRUE(m.IsInterstitialReady("ready-unit")); },
                  "Max.isInterstitialReady(ready-unit)"},
        Operation{"IsInterstitialNotReady", [](Max& m) { EXPECT_FALSE(m.IsInterstitialReady("int")); },
                  "Max.isInterstitialReady(int)"},
        Operation{"ShowInterstitial", [](Max& m) { m.ShowInterstitial("int"); },
                  "Max.showInterstitial(int, null, null)"},
        Operation{"LoadRewardedAd", [](Max& m) { m.LoadRewardedAd("rv"); }, "Max.loadRewardedAd(rv)"},
        Operation{"ShowRewardedAd", [](Max& m) { m.ShowRewardedAd("rv"); },
                  "Max.showRewardedAd(rv, null, null)"}),
    [](const ::testing::TestParamInfo<Operation>& param) { return std::string(param.param.name); });

class MaxSdkCVAndroidFailureTest : public JvmFixture {};

TEST_F(MaxSdkCVAndroidFailureTest, AThrowingBridgeIsLoggedAndAnswersNotReady) {
    Corvane::MaxSdkCVAndroid max(context);
    Fail("Max.isInterstitialReady");
    Fail("Max.showRewardedAd");
    EXPECT_FALSE(max.IsInterstitialReady("ready-unit"));
    max.ShowRewardedAd("rv");
    max.LoadRewardedAd("rv");  // later calls still reach the bridge
    EXPECT_THAT(Calls(), HasSubstr("Max.loadRewardedAd(rv)"));
    EXPECT_THAT(RecentLog(), HasSubstr("MaxSdkBridge.showRewardedAd: Max.showRewardedAd failed"));
}

TEST_F(MaxSdkCVAndroidFailureTest, AThreadTheJvmDoesNotKnowIsAttachedForTheCallAndDetachedAfter) {
    Corvane::MaxSdkCVAndroid max(context);
    bool ready = false;
    jint afterwards = JNI_OK;
    std::thread caller([&] {
        ready = max.IsInterstitialReady("ready-unit");
        void* env = nullptr;
        afterwards = context->VM()->GetEnv(&env, JNI_VERSION_1_6);
    });
    caller.join();
    EXPECT_TRUE(ready);
    EXPECT_EQ(afterwards, JNI_EDETACHED);
    EXPECT_EQ(Calls(), "Max.isInterstitialReady(ready-unit)");
}

}  // namespace
