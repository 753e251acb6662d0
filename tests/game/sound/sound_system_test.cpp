// The sound system on the dummy audio device: players and pools, mixer channels in dB, the stored
// settings across a restart, random effects, the trigger, and the splash waiting for the brand sound.
#include "game/sound/sound_system.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <set>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/game_object.h"
#include "engine/core/object.h"
#include "engine/core/random.h"
#include "engine/platform/preferences.h"
#include "engine/ui/ui_registration.h"
#include "game/services/channel_events.h"
#include "game/sound/sound_trigger.h"
#include "game/ui/ui_manager.h"
#include "game/views/splash_screen.h"
#include "tests/game/game_fixture.h"

namespace {

using OstrilonGame::SoundIDs;
using OstrilonGame::SoundSystem;
using OstrilonGame::SoundType;

class SoundSystemTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::RegisterAnimComponents();
        engine::RegisterUiComponents();
        engine->AddOwnedModule(std::make_unique<engine::AudioSystem>(true));
        ASSERT_TRUE(engine::AudioSystem::Current()->IsOpen());
        for (int i = 0; i < OstrilonGame::SOUND_COUNT; ++i)
            WriteWav("Sounds/" + std::string(OstrilonGame::SoundName(i)) + ".wav", 0.05f);
        scene = engine::SceneManager::CreateScene("game");
    }
    /// A mono 16-bit tone of `seconds`.
    void WriteWav(const std::string& path, float seconds) {
        const uint32_t rate = 22050, samples = static_cast<uint32_t>(seconds * rate), bytes = samples * 2;
        std::string data;
        auto u32 = [&data](uint32_t v) { data.append(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&data](uint16_t v) { data.append(reinterpret_cast<const char*>(&v), 2); };
        data += "RIFF";
        u32(36 + bytes);
        data += "WAVEfmt ";
        u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
        data += "data";
        u32(bytes);
        for (uint32_t i = 0; i < samples; ++i)
            u16(static_cast<uint16_t>(static_cast<int16_t>((i / 25) % 2 ? 3000 : -3000)));
        WriteAsset(path, data);
    }
    SoundSystem* MakeSound() {
        auto* sound = engine::GameObject::CreateIn(*scene, "SoundSystem")->AddComponent<SoundSystem>();
        Frames(1);  // Start reads the stored settings
        return sound;
    }
    engine::Scene* scene = nullptr;
};

TEST_F(SoundSystemTest, SwitchedOffEffectsStillRunAPlayerOnASilentChannel) {
    SoundSystem* sound = MakeSound();
    EXPECT_EQ(sound->GetMixerValue(SoundSystem::SFX_VOLUME), 0);
    sound->OnEnableSFX(false);
    EXPECT_EQ(sound->GetMixerValue(SoundSystem::SFX_VOLUME), -80);
    engine::AudioSource* player = sound->PlaySFX(SoundIDs::UI_ACCEPT);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->EffectiveGain(), 0);
    EXPECT_EQ(sound->Recent().back().id, SoundIDs::UI_ACCEPT);
    EXPECT_EQ(sound->Recent().back().channel, SoundType::SFX);
    // The other channels are untouched.
    EXPECT_EQ(sound->GetMixerValue(SoundSystem::MUSIC_VOLUME), 0);
    EXPECT_EQ(sound->GetMixerValue(SoundSystem::AMB_VOLUME), 0);
}

TEST_F(SoundSystemTest, SwitchingOnRestoresTheStoredVolumeAndOffChannelsStaySilent) {
    SoundSystem* sound = MakeSound();
    sound->OnMusicVolumeChange(0.5f, true);
    EXPECT_FLOAT_EQ(sound->GetMixerValue(SoundSystem::MUSIC_VOLUME), -40);
    sound->OnEnableMusic(false);
    sound->OnMusicVolumeChange(0.75f, true);  // stored, but the channel stays silent while off
    EXPECT_FLOAT_EQ(sound->GetMixerValue(SoundSystem::MUSIC_VOLUME), -80);
    sound->OnEnableMusic(true);
    EXPECT_FLOAT_EQ(sound->GetMixerValue(SoundSystem::MUSIC_VOLUME), -20);

    // Not stored: reductions come back to the stored volume.
    sound->ReduceLoopTypeVolume();
    EXPECT_FLOAT_EQ(sound->GetMixerValue(SoundSystem::MUSIC_VOLUME), 0.75f * 0.8f * 80 - 80);
    EXPECT_FLOAT_EQ(sound->GetMixerValue(SoundSystem::AMB_VOLUME), 0.8f * 80 - 80);
    sound->ResumeLoopTypeVolume();
    EXPECT_FLOAT_EQ(sound->GetMixerValue(SoundSystem::MUSIC_VOLUME), -20);
    sound->OnVolumeChangeByPercent(SoundType::SFX, 0.5f, true);
    EXPECT_FLOAT_EQ(sound->Setting().sfxVolume, 0.5f);
    sound->OnMasterVolumeChange(0.25f);
    EXPECT_FLOAT_EQ(sound->GetMixerValue(SoundSystem::MASTER_VOLUME), -60);
}

TEST_F(SoundSystemTest, TenEffectsInOneFrameMakeTenPlayersThatLaterEffectsReuse) {
    SoundSystem* sound = MakeSound();
    std::set<engine::AudioSource*> players;
    for (int i = 0; i < 10; ++i)
        players.insert(sound->PlaySFX(SoundIDs::SFX_POP_BUBBLE));
    EXPECT_EQ(players.size(), 10u);
    EXPECT_EQ(sound->SFXPoolSize(), 10u);
    Frames(6);  // 0.1 s: the 0.05 s clips have ended
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(players.count(sound->PlaySFX(SoundIDs::SFX_WHOOSH_1)), 1u);
    EXPECT_EQ(sound->SFXPoolSize(), 10u);
    // Ambience has its own pool; music its one player.
    engine::AudioSource* fan = sound->PlayAmbience(SoundIDs::SFX_FAN, true);
    ASSERT_NE(fan, nullptr);
    EXPECT_TRUE(fan->Loop());
    EXPECT_EQ(sound->AmbPoolSize(), 1u);
    EXPECT_EQ(sound->PlayBGM(SoundIDs::BGM), sound->MusicPlayer());
    EXPECT_TRUE(sound->MusicPlayer()->Loop());
}

TEST_F(SoundSystemTest, IdsOutsideTheClipsPlayNothing) {
    SoundSystem* sound = MakeSound();
    EXPECT_EQ(sound->PlaySFX(SoundIDs::EMPTY), nullptr);
    EXPECT_EQ(sound->Play(SoundType::SFX, OstrilonGame::SOUND_COUNT, false), nullptr);
    EXPECT_EQ(sound->SFXPoolSize(), 0u);
    EXPECT_TRUE(sound->Recent().empty());
}

TEST_F(SoundSystemTest, APlayerTemplateWithoutAnAudioSourceIsReported) {
    WriteAsset("Sounds/Broken.json", R"({"name": "Broken"})");
    auto* object = engine::GameObject::CreateIn(*scene, "SoundSystem");
    object->SetActive(false);
    auto* sound = object->AddComponent<SoundSystem>();
    sound->sfxPlayerPreb.path = "Sounds/Broken";
    object->SetActive(true);
    Frames(1);
    gametest::LogCapture log;
    EXPECT_EQ(sound->PlaySFX(SoundIDs::UI_BACK), nullptr);
    EXPECT_TRUE(log.Has(engine::LogLevel::ERROR, "[SoundSystem]", "SFXPlayerPreb had issue"));
}

TEST_F(SoundSystemTest, RandomEffectsAreEquallyLikely) {
    SoundSystem* sound = MakeSound();
    engine::Random::SetDefaultSeed(1234);
    std::map<std::string, int> counts;
    const int draws = 3000;
    for (int i = 0; i < draws; ++i) {
        engine::AudioSource* player = sound->PlayRandomSFX(SoundIDs::SFX_IMPACT_1, SoundIDs::SFX_IMPACT_3);
        ASSERT_NE(player, nullptr);
        counts[player->Clip()->Path()]++;
    }
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [name, n] : counts)
        EXPECT_NEAR(n, draws / 3, 120) << name;  // about 4.5 standard deviations
}

TEST_F(SoundSystemTest, ARestartWithEffectsOffKeepsEffectsAndAmbienceSilent) {
    SoundSystem* sound = MakeSound();
    // The settings view's effects switch turns effects and ambience together.
    sound->OnEnableSFX(false);
    sound->OnEnableAmb(false);
    sound->OnMusicVolumeChange(0.5f, true);
    sound->SaveSetting();
    EXPECT_EQ(engine::Preferences::Default().GetString("audio_settings"),
              R"({"sfxVolume":1.0,"musicVolume":0.5,"ambVolume":1.0,"musicEnabled":true,"sfxEnabled":false,)"
              R"("ambEnabled":false})");
    engine::Destroy(&sound->GetGameObject());
    Frames(1);
    EXPECT_TRUE(SoundSystem::IsDestroy());
    OpenPreferences();
    engine::AudioSystem::Current()->Mixer().SetGroupVolume(engine::AudioGroup::EFFECTS, 0);
    engine::AudioSystem::Current()->Mixer().SetGroupVolume(engine::AudioGroup::AMBIENCE, 0);

    sound = MakeSound();
    EXPECT_FALSE(SoundSystem::IsDestroy());
    EXPECT_FALSE(sound->IsSFXEnable());
    EXPECT_FALSE(sound->IsAmbEnable());
    EXPECT_EQ(sound->GetMixerValue(SoundSystem::SFX_VOLUME), -80);
    EXPECT_EQ(sound->GetMixerValue(SoundSystem::AMB_VOLUME), -80);
    EXPECT_FLOAT_EQ(sound->GetMixerValue(SoundSystem::MUSIC_VOLUME), -40);
}

TEST_F(SoundSystemTest, UnreadableSettingsGiveTheDefaults) {
    for (const char* stored : {"", "not json", "[1, 2]", R"({"sfxEnabled": "no", "musicVolume": 7})"}) {
        engine::Preferences::Default().SetString("audio_settings", stored);
        SoundSystem* sound = MakeSound();
        EXPECT_TRUE(sound->IsSFXEnable()) << stored;
        EXPECT_TRUE(sound->IsMusicEnable()) << stored;
        EXPECT_LE(sound->Setting().musicVolume, 1) << stored;
        EXPECT_EQ(sound->GetMixerValue(SoundSystem::SFX_VOLUME), 0) << stored;
        engine::Destroy(&sound->GetGameObject());
        Frames(1);
    }
}

TEST_F(SoundSystemTest, GoingToTheBackgroundSavesTheSettings) {
    SoundSystem* sound = MakeSound();
    sound->OnEnableMusic(false);
    EXPECT_FALSE(engine::Preferences::Default().HasKey("audio_settings"));
    Corvane::BoolEvent::Get("ApplicationPause").Raise(true);
    EXPECT_NE(engine::Preferences::Default().GetString("audio_settings").find(R"("musicEnabled":false)"),
              std::string::npos);
}

TEST_F(SoundSystemTest, SoundTriggerPlaysItsSoundAndNothingForEmpty) {
    SoundSystem* sound = MakeSound();
    auto* trigger =
        engine::GameObject::CreateIn(*scene, "Spring")->AddComponent<OstrilonGame::SoundTrigger>();
    trigger->TriggerSFX();
    EXPECT_TRUE(sound->Recent().empty());
    trigger->soundID = SoundIDs::SFX_SPRING_BOUNCE;
    trigger->shouldTriggerHaptic = true;
    trigger->TriggerSFX();
    ASSERT_EQ(sound->Recent().size(), 1u);
    EXPECT_EQ(sound->Recent().back().id, SoundIDs::SFX_SPRING_BOUNCE);
}

TEST_F(SoundSystemTest, TheSplashWaitsForTheBrandSoundBeforeFading) {
    WriteWav("Sounds/SFX_SONIC_BRAND.wav", 1.2f);
    WriteAsset("UI/Views/Splash.json", R"({"name": "Splash", "components": [
        {"type": "RectTransform"}, {"type": "OstrilonGame.SplashScreen", "isFullscreen": true, "fadingTime": 0.2}],
      "children": [{"name": "Background", "components": [{"type": "RectTransform"}, {"type": "Image"}]},
                   {"name": "Logo", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]})");
    SoundSystem* sound = MakeSound();
    auto* ui = engine::GameObject::CreateIn(*scene, "UI")->AddComponent<OstrilonGame::UIManager>();
    OstrilonGame::SplashScreen* splash = nullptr;
    ui->PushView("UI/Views/Splash", OstrilonGame::UILayer::LOGO_LAYER,
                 [&](OstrilonGame::UIView* v) { splash = dynamic_cast<OstrilonGame::SplashScreen*>(v); });
    Frames(1);
    EXPECT_LT(sound->Recent().size(), 1u);  // the sound starts 0.1 s into the show
    ASSERT_TRUE(RunUntil([&] { return splash != nullptr; }, 120));
    EXPECT_EQ(splash->LogoAlpha(), 1);
    ASSERT_EQ(sound->Recent().size(), 1u);
    EXPECT_EQ(sound->Recent().back().id, SoundIDs::SFX_SONIC_BRAND);
    ASSERT_NE(splash->BrandSound(), nullptr);
    ASSERT_TRUE(sound->IsPlaying(splash->BrandSound()));

    ui->PopView(OstrilonGame::UILayer::LOGO_LAYER);
    Frames(30);  // far more than the fade's 0.2 s of frames: the sound still plays, nothing fades
    ASSERT_TRUE(sound->IsPlaying(splash->BrandSound()));  // half a second into the 1.2 s sound
    EXPECT_EQ(splash->LogoAlpha(), 1);
    EXPECT_EQ(splash->BackgroundAlpha(), 1);
    EXPECT_TRUE(ui->IsInTransition());
    // The fade starts only once the sound has ended.
    ASSERT_TRUE(RunUntil([&] { return !sound->IsPlaying(splash->BrandSound()); }, 120));
    EXPECT_EQ(splash->LogoAlpha(), 1);
    EXPECT_TRUE(ui->IsInTransition());
    ASSERT_TRUE(RunUntil([&] { return ui->IsReady(); }, 120));
    EXPECT_TRUE(ui->IsLayerEmpty(OstrilonGame::UILayer::LOGO_LAYER));
}

}  // namespace
