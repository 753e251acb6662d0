// SoundSystem: players, pools, mixer channels and the stored settings.
#include "game/sound/sound_system.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/platform/preferences.h"
#include "game/services/channel_events.h"
#include "game/services/logger.h"

namespace OstrilonGame {

void SoundSystem::Awake() {
    instance = this;
    isDestroy = false;
    if (clipPaths.empty()) {
        for (int i = 0; i < SOUND_COUNT; ++i)
            clipPaths.push_back("Sounds/" + std::string(SoundName(i)));
    }
    clips.assign(clipPaths.size(), nullptr);
    clipTried.assign(clipPaths.size(), false);
    engine::GameObject* music = GetGameObject().Find("MusicPlayer");
    if (!music) music = engine::GameObject::Create("MusicPlayer", &GetTransform());
    auto* source = music->GetComponent<engine::AudioSource>();
    if (!source) source = music->AddComponent<engine::AudioSource>();
    source->SetGroup(engine::AudioGroup::MUSIC);
    musicPlayer = engine::Handle<engine::AudioSource>(source);
    // Going to the background keeps the choices, as the settings view does on every switch.
    pauseSubscription = Corvane::BoolEvent::Get("ApplicationPause").Subscribe([this](bool paused) {
        if (paused) SaveSetting();
    });
}

void SoundSystem::Start() {
    auto& prefs = engine::Preferences::Default();
    std::optional<AudioSetting> stored;
    if (prefs.HasKey(AUDIO_SETTING)) stored = AudioSetting::FromJson(prefs.GetString(AUDIO_SETTING));
    setting = stored.value_or(AudioSetting{});
    OnEnableMusic(setting.musicEnabled);
    OnEnableSFX(setting.sfxEnabled);
    OnEnableAmb(setting.ambEnabled);
}

void SoundSystem::OnDestroy() {
    Corvane::BoolEvent::Get("ApplicationPause").Unsubscribe(pauseSubscription);
    if (instance == this) instance = nullptr;
    isDestroy = true;
}

void SoundSystem::Play(SoundIDs id, SoundType type) {
    if (!instance) {
        engine::Log::Info(TAG, "no sound system for " + std::string(SoundName(id)));
        return;
    }
    instance->Play(type, static_cast<int>(id), type == SoundType::MUSIC);
}

std::shared_ptr<engine::AudioClip> SoundSystem::Clip(int id) {
    auto i = static_cast<size_t>(id);
    if (!clipTried[i]) {
        clipTried[i] = true;
        engine::AudioSystem* audio = engine::AudioSystem::Current();
        if (audio && audio->IsOpen()) clips[i] = audio->LoadClip(clipPaths[i]);
        if (!clips[i] && audio && audio->IsOpen())
            Corvane::Logger::Warning(
                "no clip for " + std::string(SoundName(id)) + " at \"" + clipPaths[i] + "\"", TAG);
    }
    return clips[i];
}

engine::AudioSource* SoundSystem::Play(SoundType type, int id, bool loop) {
    if (id < 0 || id >= static_cast<int>(clipPaths.size())) return nullptr;
    engine::AudioSource* player = nullptr;
    switch (type) {
        case SoundType::MUSIC:
            player = musicPlayer.Get();
            break;
        case SoundType::AMBIENCE:
            player = GetPooled(ambPool, ambPlayerPreb, "AmbPlayerPreb", true);
            break;
        case SoundType::SFX:
            player = GetPooled(sfxPool, sfxPlayerPreb, "SFXPlayerPreb", false);
            break;
    }
    if (!player) return nullptr;
    player->SetLoop(loop);
    std::shared_ptr<engine::AudioClip> clip = Clip(id);
    if (player->Clip() != clip) player->SetClip(clip);
    player->Play();
    RememberPlayback(*player, clip ? clip->Length() : 0, loop);
    // Only what really started counts (a missing clip plays nothing); without a device nothing can be
    // heard, so every player started counts.
    engine::AudioSystem* audio = engine::AudioSystem::Current();
    if (player->IsPlaying() || !audio || !audio->IsOpen())
        recent.push_back(Started{static_cast<SoundIDs>(id), type, engine::Time::FrameCount()});
    while (recent.size() > RECENT_COUNT)
        recent.pop_front();
    return player;
}

engine::AudioSource* SoundSystem::GetPooled(std::vector<engine::Handle<engine::AudioSource>>& pool,
                                            const engine::TemplateRef& preb, const char* prebName,
                                            bool ambience) {
    for (const auto& h : pool) {
        engine::AudioSource* s = h.Get();
        if (s && !IsPlaying(s)) {
            ReturnAudioSource(&s->GetTransform());
            return s;
        }
    }
    engine::GameObject* made = nullptr;
    if (preb.IsSet()) {
        if (auto tpl = preb.Get()) made = engine::Instantiate(*tpl, &GetTransform());
    } else {
        // Without a template the player is made here: an audio source routed to its channel.
        made = engine::GameObject::Create(ambience ? "AmbPlayer" : "SFXPlayer", &GetTransform());
        made->AddComponent<engine::AudioSource>()->SetGroup(ambience ? engine::AudioGroup::AMBIENCE
                                                                     : engine::AudioGroup::EFFECTS);
    }
    engine::AudioSource* source = made ? made->GetComponent<engine::AudioSource>() : nullptr;
    if (!source) {
        Corvane::Logger::Error(std::string(prebName) + " had issue", TAG);
        return nullptr;
    }
    pool.emplace_back(source);
    return source;
}

namespace {
bool ManualClock() {
    engine::Engine* running = engine::Engine::Current();
    return running && running->Settings().headless;
}
}  // namespace

void SoundSystem::RememberPlayback(const engine::AudioSource& player, float length, bool loop) {
    double now = engine::Time::RealtimeSinceStartupD();
    Playback p{&player, now, player.IsPlaying() ? length : 0, loop};
    for (Playback& known : playbacks) {
        if (known.player == &player) {
            known = p;
            return;
        }
    }
    playbacks.push_back(p);
}

bool SoundSystem::IsPlaying(const engine::AudioSource* player) const {
    if (!player) return false;
    if (!ManualClock()) return player->IsPlaying();
    for (const Playback& p : playbacks) {
        if (p.player == player)
            return p.length > 0 && (p.loop || engine::Time::RealtimeSinceStartupD() - p.start < p.length);
    }
    return false;
}

engine::AudioSource* SoundSystem::PlayRandomSFX(SoundIDs from, SoundIDs to) {
    int a = static_cast<int>(from), b = static_cast<int>(to);
    if (a > b) std::swap(a, b);
    return Play(SoundType::SFX, engine::Random::Default().Range(a, b + 1), false);
}

void SoundSystem::ReturnAudioSource(engine::Transform* player) {
    if (player && player->Parent() != &GetTransform()) player->SetParent(&GetTransform(), false);
}

engine::AudioSource* SoundSystem::MusicPlayer() const {
    return musicPlayer.Get();
}

engine::AudioMixer& SoundSystem::Mixer() {
    engine::AudioSystem* audio = engine::AudioSystem::Current();
    return audio ? audio->Mixer() : ownMixer;
}

void SoundSystem::SetMixer(std::string_view parameter, float decibels) {
    // The engine names the effects group "EffectsVolume"; the game calls it "SFXVolume".
    Mixer().SetFloat(parameter == SFX_VOLUME ? "EffectsVolume" : parameter, decibels);
}

float SoundSystem::GetMixerValue(std::string_view parameter) const {
    engine::AudioSystem* audio = engine::AudioSystem::Current();
    const engine::AudioMixer& mixer = audio ? audio->Mixer() : ownMixer;
    return mixer.GetFloat(parameter == SFX_VOLUME ? "EffectsVolume" : parameter).value_or(0);
}

void SoundSystem::OnSoundStatusChanged(SoundType type, bool enable) {
    switch (type) {
        case SoundType::MUSIC:
            OnEnableMusic(enable);
            break;
        case SoundType::AMBIENCE:
            OnEnableAmb(enable);
            break;
        case SoundType::SFX:
            OnEnableSFX(enable);
            break;
    }
}

void SoundSystem::OnVolumeChanged(SoundType type, float volume) {
    switch (type) {
        case SoundType::MUSIC:
            OnMusicVolumeChange(volume, true);
            break;
        case SoundType::AMBIENCE:
            OnAmbVolumeChange(volume, true);
            break;
        case SoundType::SFX:
            OnSFXVolumeChange(volume, true);
            break;
    }
}

void SoundSystem::OnEnableMusic(bool enable) {
    setting.musicEnabled = enable;
    SetMixer(MUSIC_VOLUME, ToDecibels(enable ? setting.musicVolume : 0));
}

void SoundSystem::OnEnableSFX(bool enable) {
    setting.sfxEnabled = enable;
    SetMixer(SFX_VOLUME, ToDecibels(enable ? setting.sfxVolume : 0));
}

void SoundSystem::OnEnableAmb(bool enable) {
    setting.ambEnabled = enable;
    SetMixer(AMB_VOLUME, ToDecibels(enable ? setting.ambVolume : 0));
}

void SoundSystem::OnMusicVolumeChange(float value, bool settingChange) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (settingChange) setting.musicVolume = value;
    if (setting.musicEnabled) SetMixer(MUSIC_VOLUME, ToDecibels(value));
}

void SoundSystem::OnSFXVolumeChange(float value, bool settingChange) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (settingChange) setting.sfxVolume = value;
    if (setting.sfxEnabled) SetMixer(SFX_VOLUME, ToDecibels(value));
}

void SoundSystem::OnAmbVolumeChange(float value, bool settingChange) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (settingChange) setting.ambVolume = value;
    if (setting.ambEnabled) SetMixer(AMB_VOLUME, ToDecibels(value));
}

void SoundSystem::OnVolumeChangeByPercent(SoundType type, float percent, bool forceSettingChange) {
    switch (type) {
        case SoundType::MUSIC:
            OnMusicVolumeChange(setting.musicVolume * percent, forceSettingChange);
            break;
        case SoundType::AMBIENCE:
            OnAmbVolumeChange(setting.ambVolume * percent, forceSettingChange);
            break;
        case SoundType::SFX:
            OnSFXVolumeChange(setting.sfxVolume * percent, forceSettingChange);
            break;
    }
}

void SoundSystem::ReduceLoopTypeVolume() {
    OnVolumeChangeByPercent(SoundType::AMBIENCE, 0.8f, false);
    OnVolumeChangeByPercent(SoundType::MUSIC, 0.8f, false);
}

void SoundSystem::ResumeLoopTypeVolume() {
    OnVolumeChangeByPercent(SoundType::AMBIENCE, 1, false);
    OnVolumeChangeByPercent(SoundType::MUSIC, 1, false);
}

void SoundSystem::LowerBGMVolume() {
    OnMusicVolumeChange(0.75f, false);
}

void SoundSystem::ResumeBGMVolume() {
    OnMusicVolumeChange(1, false);
}

void SoundSystem::OnMasterVolumeChange(float value) {
    SetMixer(MASTER_VOLUME, ToDecibels(std::clamp(value, 0.0f, 1.0f)));
}

void SoundSystem::SaveSetting() {
    engine::Preferences::Default().SetString(AUDIO_SETTING, setting.ToJson());
}

}  // namespace OstrilonGame
