// Audio sources on the dummy driver: playing for the clip's length, mixer groups in dB, looping.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/internal/lifecycle.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/folders.h"

namespace {

using namespace engine;

/// Writes a mono 16-bit PCM WAV of a 440 Hz tone.
void WriteToneWav(const std::filesystem::path& file, float seconds, int rate = 22050) {
    // The fraction of a sample is cut off: 0.5 s at 22050 Hz gives 11025 samples and, at two bytes
    // each, 22050 data bytes.
    const uint32_t samples = static_cast<uint32_t>(seconds * rate);
    const uint32_t dataBytes = samples * 2;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // A RIFF size leaves out its own eight-byte header. The 36 is "WAVE" (4), the fmt chunk (8 +
    // 16) and the data chunk's header (8), so the half-second tone stores 22086.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    // The peak of 8000 is about a quarter of the 16-bit range, so the cast to int16_t cannot
    // overflow.
    for (uint32_t i = 0; i < samples; ++i)
        u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 2 * 3.14159265 * 440 / rate))));
}

// Runs real playback against a driver without hardware. Each test gets its own engine, audio
// system and folder holding one good and one broken sound, and sources made by MakeSource play
// through the shared `audio` module. Playback follows the wall clock, so tests sleep to let sound
// pass and run a frame only for work the engine does per frame.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Must be set before the audio system is created, since SDL reads the variable when it
        // picks its driver.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        assets = std::filesystem::temp_directory_path() / ("ostrilon-audio-" + std::to_string(::getpid()));
        std::filesystem::create_directories(assets / "Sounds");
        WriteToneWav(assets / "Sounds/tone.wav", 0.5f);
        // The temporary stream closes at the end of the statement, so the text is on disk before a
        // test loads it.
        std::ofstream(assets / "Sounds/broken.wav") << "not a sound";
        Folders::SetAssetsFolder(assets);
        engine = std::make_unique<Engine>();
        // The module is handed over to the engine; `audio` only borrows it and must not be used
        // after the engine is reset.
        audio = &engine->AddOwnedModule(std::make_unique<AudioSystem>());
        RegisterAudioComponents();
        scene = SceneManager::CreateScene("audio");
        // A fatal failure here makes gtest skip the test body, while TearDown still cleans up.
        ASSERT_TRUE(audio->IsOpen());
    }
    void TearDown() override {
        engine.reset();
        std::filesystem::remove_all(assets);
    }
    // Uses EXPECT because gtest's ASSERT cannot return from a function with a result; a clip that
    // fails to load is reported and the source is still returned.
    AudioSource* MakeSource(bool loop = false) {
        auto* source = GameObject::CreateIn(*scene, "Speaker")->AddComponent<AudioSource>();
        EXPECT_TRUE(source->SetClipPath("Sounds/tone"));
        source->SetLoop(loop);
        return source;
    }
    static void Sleep(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

    std::filesystem::path assets;
    std::unique_ptr<Engine> engine;
    AudioSystem* audio = nullptr;
    Scene* scene = nullptr;
};

TEST_F(AudioTest, ClipPlaysForItsLengthThenStops) {
    AudioSource* source = MakeSource();
    EXPECT_NEAR(source->Clip()->Length(), 0.5f, 0.01f);
    EXPECT_FALSE(source->IsPlaying());
    source->Play();
    EXPECT_TRUE(source->IsPlaying());
    Sleep(0.25);
    EXPECT_TRUE(source->IsPlaying());
    // 0.85 s have now passed for a 0.5 s clip, which leaves room for a slow machine. No frame runs
    // in between, so IsPlaying must notice the end without one.
    Sleep(0.6);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, SilencedGroupKeepsPlaying) {
    AudioSource* effects = MakeSource();
    AudioSource* music = MakeSource();
    music->SetGroup(AudioGroup::MUSIC);
    effects->Play();
    music->Play();
    EXPECT_FLOAT_EQ(effects->EffectiveGain(), 1.0f);

    ASSERT_TRUE(audio->Mixer().SetFloat("EffectsVolume", -80));
    engine->RunFrame();  // the mixer's gains reach the channels in the render phase
    // By the decibel formula -80 dB would still be 0.0001; the exact comparison demands true
    // silence.
    EXPECT_EQ(effects->EffectiveGain(), 0.0f);
    EXPECT_TRUE(effects->IsPlaying());
    EXPECT_FLOAT_EQ(music->EffectiveGain(), 1.0f);

    // Master scales every group; -6 dB is about half.
    audio->Mixer().SetFloat("MasterVolume", -6);
    // 10^(-6/20) is 0.501. No frame has run since the change, so EffectiveGain must read the mixer
    // directly.
    EXPECT_NEAR(music->EffectiveGain(), 0.501f, 0.001f);
}

TEST_F(AudioTest, LoopingSourceOutlastsItsClipUntilStopped) {
    AudioSource* source = MakeSource(true);
    source->Play();
    // Longer than the 0.5 s clip, so the source can only be playing if it has started over.
    Sleep(0.8);
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioTest, DisablingOrDestroyingStopsTheSound) {
    AudioSource* a = MakeSource(true);
    a->Play();
    a->SetEnabled(false);
    EXPECT_FALSE(a->IsPlaying());
    a->SetEnabled(true);
    // Played again so that destruction, too, has a sounding source to stop.
    a->Play();
    Destroy(&a->GetGameObject());
    engine->RunFrame();
    EXPECT_EQ(audio->PlayingCount(), 0);
}

TEST_F(AudioTest, MixerParameters) {
    AudioMixer& mixer = audio->Mixer();
    EXPECT_FALSE(mixer.SetFloat("Loudness", 0));
    EXPECT_FALSE(mixer.GetFloat("Loudness").has_value());
    mixer.SetFloat("AmbienceVolume", -200);
    // Values below the floor are clamped to it rather than refused.
    EXPECT_EQ(mixer.GetFloat("AmbienceVolume"), AudioMixer::SILENCE_DB);
    mixer.SetFloat("MusicVolume", NAN);
    // NaN must end up as silence and not reach the samples as a gain.
    EXPECT_EQ(mixer.Gain(AudioGroup::MUSIC), 0.0f);
    EXPECT_FLOAT_EQ(AudioMixer::DecibelsToLinear(0), 1.0f);
    EXPECT_NEAR(AudioMixer::DecibelsToLinear(-20), 0.1f, 1e-6f);
}

TEST_F(AudioTest, MissingOrBrokenClipsAreRefused) {
    auto* source = GameObject::CreateIn(*scene, "Speaker")->AddComponent<AudioSource>();
    // Three different refusals: no such file, a file that does not decode, and a path that leaves
    // the assets folder. Play without a clip must then do nothing.
    EXPECT_FALSE(source->SetClipPath("Sounds/none"));
    EXPECT_FALSE(source->SetClipPath("Sounds/broken"));
    EXPECT_FALSE(source->SetClipPath("../outside"));
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
