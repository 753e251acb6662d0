// The Android platform bridge driven on a desktop JVM against test doubles of the Android classes.
#include "game/services/android/game_application_android.h"

#include <gmock/gmock.h>

#include "engine/core/game_object.h"
#include "game/services/android/tenjin_android.h"
#include "tests/game/services/android/jvm_fixture.h"

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

class GameApplicationAndroidTest : public JvmFixture {
protected:
    void SetUp() override {
        JvmFixture::SetUp();
        bridge = std::make_unique<Corvane::GameApplicationAndroid>(context);
    }
    void TearDown() override {
        bridge.reset();
        JvmFixture::TearDown();
    }
    std::unique_ptr<Corvane::GameApplicationAndroid> bridge;
};

TEST_F(GameApplicationAndroidTest, SharesTextAndAnAddressWithoutAChooser) {
    // Characters beyond the BMP must reach Java as surrogate pairs, not as modified UTF-8.
    bridge->Share("Beat my level \xF0\x9F\xA7\xA0 in Ostrilon", "", "https://example.org/l/42", "A level",
                  "text/plain", false, "unused");
    EXPECT_EQ(Calls(),
              "activity.getApplicationContext()\n"
              "Uri.parse(https://example.org/l/42)\n"
              "activity.startActivity(Intent{android.intent.action.SEND type=text/plain flags=0 "
              "{android.intent.extra.STREAM=https://example.org/l/42, android.intent.extra.SUBJECT=A level, "
              "android.intent.extra.TEXT=Beat my level \xF0\x9F\xA7\xA0 in Ostrilon}})");
}

TEST_F(GameApplicationAndroidTest, SharesSeveralFilesThroughTheChooserAsGrantedContentAddresses) {
    bridge->ShareMultiple("body", std::vector<std::string>{"/data/a.png", "/data/b.png"}, "https://replaced",
                          "subject", "image/png", true, "Share with");
    std::string calls = Calls();
    EXPECT_THAT(calls, HasSubstr("FileProvider.getUriForFile(application, com.corvane.ostrilon.fileprovider, "
                                 "/data/a.png)"));
    EXPECT_THAT(calls, HasSubstr("Intent.createChooser(Share with)"));
    // The list replaces the single address; the chooser carries the intent and its title.
    EXPECT_THAT(calls,
                HasSubstr("activity.startActivity(Intent{android.intent.action.CHOOSER type=null flags=0 "
                          "{android.intent.extra.INTENT=Intent{android.intent.action.SEND type=image/png "
                          "flags=1 {android.intent.extra.STREAM=[content://com.corvane.ostrilon.fileprovider"
                          "/data/a.png, content://com.corvane.ostrilon.fileprovider/data/b.png], "
                          "android.intent.extra.SUBJECT=subject, android.intent.extra.TEXT=body}}, "
                          "android.intent.extra.TITLE=Share with}})"));
}

TEST_F(GameApplicationAndroidTest, ALongFileListKeepsTheLocalReferenceTableSmall) {
    std::vector<std::string> paths;
    for (int i = 0; i < 500; ++i)
        paths.push_back("/data/shot" + std::to_string(i) + ".png");
    // Inside a small frame, JNI checking warns (and the fixture fails) if the loop keeps references.
    ASSERT_EQ(env->PushLocalFrame(16), 0);
    bridge->ShareMultiple("b", paths, "", "s", "image/png", false, "");
    env->PopLocalFrame(nullptr);
    EXPECT_THAT(Calls(), HasSubstr("/data/shot499.png]"));
}

TEST_F(GameApplicationAndroidTest, AFailingFileAddressSharesNothingAndClearsTheException) {
    Fail("FileProvider.getUriForFile");
    bridge->Share("b", "/data/a.png", "", "s", "image/png", false, "");
    EXPECT_THAT(Calls(), Not(HasSubstr("startActivity")));
    EXPECT_THAT(RecentLog(),
                HasSubstr("FileProvider.getUriForFile for /data/a.png: FileProvider.getUriForFile failed"));
}

TEST_F(GameApplicationAndroidTest, ToastsRunOnTheUiThreadAndReuseOneToast) {
    bridge->ShowToast("Saved \xF0\x9F\x91\x8D");
    AwaitUiThread();
    bridge->ShowToast("Copied");
    AwaitUiThread();
    EXPECT_EQ(Calls(),
              "activity.getApplicationContext()\n"
              "activity.runOnUiThread()\n"
              "Toast.makeText(application, Saved \xF0\x9F\x91\x8D, 0, ui)\n"
              "Toast1.show(Saved \xF0\x9F\x91\x8D)\nToast.show()\n"
              "activity.runOnUiThread()\n"
              "Toast1.setText(Copied, ui)\n"
              "Toast1.show(Copied)\nToast.show()");
    EXPECT_THAT(RecentLog(), HasSubstr("Running on UI thread"));
}

TEST_F(GameApplicationAndroidTest, AToastThatThrowsOnTheUiThreadLeavesNoExceptionThere) {
    Fail("Toast.show");
    bridge->ShowToast("x");
    AwaitUiThread();
    EXPECT_THAT(Calls(), Not(HasSubstr("ui.uncaught")));
    EXPECT_THAT(RecentLog(), HasSubstr("Toast.show: Toast.show failed"));
}

TEST_F(GameApplicationAndroidTest, AppIsInstalledWhenItHasALaunchIntentAndAnExceptionGivesFalse) {
    EXPECT_TRUE(bridge->IsAppInstalled("com.example.installed"));
    EXPECT_FALSE(bridge->IsAppInstalled("com.example.missing"));
    Fail("PackageManager.getLaunchIntentForPackage");
    EXPECT_FALSE(bridge->IsAppInstalled("com.example.installed"));
    EXPECT_THAT(RecentLog(), HasSubstr("exceptionPackageManager.getLaunchIntentForPackage failed"));
}

TEST_F(GameApplicationAndroidTest, DeviceFactsComeFromOneDeviceFactsObjectWithTheApplicationContext) {
    EXPECT_EQ(bridge->GetCountryCode(), "DE");
    EXPECT_EQ(bridge->GetAdvertisingIdentifier(), "38400000-8cf0-11bd-b23e-10b96e40000d");
    EXPECT_EQ(Calls(),
              "activity.getApplicationContext()\nAndroidSDK.new()\nAndroidSDK.GetCountryCode(application)\n"
              "AndroidSDK.GetAdvertisingId(application)");
    Fail("AndroidSDK.GetCountryCode");
    EXPECT_EQ(bridge->GetCountryCode(), "");
}

TEST_F(GameApplicationAndroidTest, TheSoundModeDetectorIsForwardedToOnlyOnceItExists) {
    bridge->StartListeningSoundModeChange();
    EXPECT_EQ(bridge->GetSoundMode(), "");
    EXPECT_EQ(Calls(), "");
    bridge->SetupSoundModeDetector();
    bridge->StartListeningSoundModeChange();
    EXPECT_EQ(bridge->GetSoundMode(), "vibrate");
    bridge->StopListeningSoundModeChange();
    EXPECT_EQ(Calls(),
              "activity.getApplicationContext()\nMuteDetector.new()\nMuteDetector.Setup(application)\n"
              "MuteDetector.StartListening()\nMuteDetector.GetSoundMode()\nMuteDetector.StopListening()");
}

TEST_F(GameApplicationAndroidTest, ADetectorThatCannotBeMadeLeavesTheSoundModeEmpty) {
    Fail("MuteDetector.new");
    bridge->SetupSoundModeDetector();
    EXPECT_EQ(bridge->GetSoundMode(), "");
    EXPECT_THAT(RecentLog(), HasSubstr("making MuteDetector: MuteDetector.new failed"));
}

TEST_F(GameApplicationAndroidTest, TheAdGuardAndTheAttributionSdkGetTheActivityAndTheirArguments) {
    bridge->CorvaneAdguard_Initialize("player-1", "t0k\xC3\xA9n", true);
    auto owner = engine::GameObject::NewDetached("Services");
    engine::Component* component = bridge->Tenjin_CreateComponent(*owner);
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(owner->GetComponent<Corvane::TenjinAndroid>(), component);
    EXPECT_TRUE(static_cast<Corvane::TenjinAndroid*>(component)->Connect("api-key"));
    EXPECT_EQ(
        Calls(),
        "CorvaneAdguard.initialize(activity, player-1, t0k\xC3\xA9n, true)\n"
        "activity.getApplicationContext()\nTenjinSDK.getInstance(application, api-key)\nTenjinSDK.connect()");
    Fail("TenjinSDK.connect");
    EXPECT_FALSE(static_cast<Corvane::TenjinAndroid*>(component)->Connect("api-key"));
}

}  // namespace
