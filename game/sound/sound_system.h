// SoundSystem: the music player, the pools of effect and ambience players, the mixer channels in dB and
// the player's stored sound choices.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/template_ref.h"
#include "game/sound/audio_setting.h"
#include "game/sound/sound_ids.h"

namespace OstrilonGame {

/// One instance, bound to the scene "game"; Instance() is null outside it. Clips are loaded by the paths
/// in `clipPaths` (indexed by SoundIDs; "Sounds/<NAME>" by default). Players live under the sound
/// system's object; the pools only grow. Volumes reach the engine mixer ("MasterVolume", "MusicVolume",
/// "EffectsVolume", "AmbienceVolume") as v * 80 - 80 dB; without an audio device a mixer of its own keeps
/// the values. Main thread only.
class SoundSystem : public engine::Component {
public:
    static constexpr const char* TAG = "[SoundSystem]";
    static constexpr const char* AUDIO_SETTING = "audio_settings";
    static constexpr float MIN_MIXER_VALUE = -80.0f;
    static constexpr const char* MASTER_VOLUME = "MasterVolume";
    static constexpr const char* MUSIC_VOLUME = "MusicVolume";
    static constexpr const char* SFX_VOLUME = "SFXVolume";
    static constexpr const char* AMB_VOLUME = "AmbienceVolume";
    /// How many started sounds Recent() keeps.
    static constexpr size_t RECENT_COUNT = 50;

    template <typename B>
    static void Reflect(B& b) {
        b.Field("clips", &SoundSystem::clipPaths)
            .Field("SFXPlayerPreb", &SoundSystem::sfxPlayerPreb)
            .Field("AmbPlayerPreb", &SoundSystem::ambPlayerPreb);
    }

    static SoundSystem* Instance() { return instance; }
    static bool IsDestroy() { return isDestroy; }
    /// Plays through the instance when one exists (music loops; effects do not); logs otherwise.
    static void Play(SoundIDs id, SoundType type = SoundType::SFX);

    /// Plays clip `id` on a player of `type`; the player, or null for an id outside the clips or when no
    /// player can be had.
    engine::AudioSource* Play(SoundType type, int id, bool loop);
    engine::AudioSource* Play(SoundType type, SoundIDs id, bool loop) {
        return Play(type, static_cast<int>(id), loop);
    }
    engine::AudioSource* PlaySFX(SoundIDs id) { return Play(SoundType::SFX, id, false); }
    engine::AudioSource* PlayBGM(SoundIDs id) { return Play(SoundType::MUSIC, id, true); }
    engine::AudioSource* PlayAmbience(SoundIDs id, bool loop) { return Play(SoundType::AMBIENCE, id, loop); }
    /// A non-looping effect chosen uniformly from `from` to `to`, both included.
    engine::AudioSource* PlayRandomSFX(SoundIDs from, SoundIDs to);

    void OnSoundStatusChanged(SoundType type, bool enable);
    void OnVolumeChanged(SoundType type, float volume);
    void OnEnableMusic(bool enable);
    void OnEnableSFX(bool enable);
    void OnEnableAmb(bool enable);
    void OnMusicVolumeChange(float value, bool settingChange);
    void OnSFXVolumeChange(float value, bool settingChange);
    void OnAmbVolumeChange(float value, bool settingChange);
    void OnVolumeChangeByPercent(SoundType type, float percent, bool forceSettingChange);
    void ReduceLoopTypeVolume();
    void ResumeLoopTypeVolume();
    void LowerBGMVolume();
    void ResumeBGMVolume();
    void OnMasterVolumeChange(float value);
    void SaveSetting();
    /// Puts a player back under the sound system.
    void ReturnAudioSource(engine::Transform* player);

    bool IsMusicEnable() const { return setting.musicEnabled; }
    bool IsSFXEnable() const { return setting.sfxEnabled; }
    bool IsAmbEnable() const { return setting.ambEnabled; }
    const AudioSetting& Setting() const { return setting; }
    /// A mixer volume by its exposed name (MASTER_VOLUME, ...), in dB.
    float GetMixerValue(std::string_view parameter) const;
    /// The mapping of a 0..1 volume to decibels.
    static float ToDecibels(float volume) { return volume * 80 - 80; }

    /// Whether a player of this system is still playing its sound. Headless runs keep a manual clock that
    /// runs faster than the device drains samples, so there a sound plays for its clip's length in the
    /// engine's real time (a looping one until it is started again); windowed runs ask the device.
    bool IsPlaying(const engine::AudioSource* player) const;

    engine::AudioSource* MusicPlayer() const;
    size_t SFXPoolSize() const { return sfxPool.size(); }
    size_t AmbPoolSize() const { return ambPool.size(); }

    struct Started {
        SoundIDs id;
        SoundType channel;
        uint64_t frame;
    };
    /// The last RECENT_COUNT sounds started, oldest first.
    const std::deque<Started>& Recent() const { return recent; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    std::vector<std::string> clipPaths;
    engine::TemplateRef sfxPlayerPreb;
    engine::TemplateRef ambPlayerPreb;

private:
    engine::AudioMixer& Mixer();
    void SetMixer(std::string_view parameter, float decibels);
    engine::AudioSource* GetPooled(std::vector<engine::Handle<engine::AudioSource>>& pool,
                                   const engine::TemplateRef& preb, const char* prebName, bool ambience);
    std::shared_ptr<engine::AudioClip> Clip(int id);
    void RememberPlayback(const engine::AudioSource& player, float length, bool loop);

    static inline SoundSystem* instance = nullptr;
    static inline bool isDestroy = false;
    AudioSetting setting;
    engine::AudioMixer ownMixer;
    engine::Handle<engine::AudioSource> musicPlayer;
    std::vector<engine::Handle<engine::AudioSource>> sfxPool, ambPool;
    std::vector<std::shared_ptr<engine::AudioClip>> clips;
    std::vector<bool> clipTried;
    std::deque<Started> recent;
    struct Playback {
        const engine::AudioSource* player;
        double start;
        float length;
        bool loop;
    };
    std::vector<Playback> playbacks;
    uint64_t pauseSubscription = 0;
};

}  // namespace OstrilonGame
