// Audio sources: clip loading, playback on the audio system's channels and gain from the mixer.
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_system.h"
#include "engine/core/reflect.h"

namespace engine {

// Plays a clip on a channel borrowed from the current AudioSystem, which is looked up on each
// call, so with no system a source stays silent. Play enters the source in the system's list and
// keeps the channel number it gets; stops, gain changes and queries pass that number with the
// source itself, so a channel since taken by another source is left alone.
AudioSource::~AudioSource() {
    AudioSystem* system = AudioSystem::Current();
    if (!system) return;
    system->StopChannel(channel, *this);
    std::erase(system->sources, this);
}

void AudioSource::Register() {
    AudioSystem* system = AudioSystem::Current();
    if (registered || !system) return;
    system->sources.push_back(this);
    registered = true;
}

bool AudioSource::SetClipPath(const std::string& path) {
    clipPath = path;
    AudioSystem* system = AudioSystem::Current();
    clip = system ? system->LoadClip(path) : nullptr;
    return clip != nullptr;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> value) {
    Stop();
    clip = std::move(value);
    clipPath = clip ? clip->Path() : std::string();
}

void AudioSource::Awake() {
    // The path may have been filled from data through Reflect, which loads nothing; a clip already
    // set is kept.
    if (!clipPath.empty() && !clip) SetClipPath(clipPath);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Play() {
    AudioSystem* system = AudioSystem::Current();
    if (!system || !clip) return;
    Register();
    // Gives up the old channel first, so a replay restarts the sound instead of layering a second
    // copy.
    system->StopChannel(channel, *this);
    channel = system->StartChannel(*this, *clip, loop, EffectiveGain());
}

void AudioSource::Stop() {
    if (AudioSystem* system = AudioSystem::Current()) system->StopChannel(channel, *this);
    channel = -1;
}

bool AudioSource::IsPlaying() const {
    AudioSystem* system = AudioSystem::Current();
    return system && clip && system->ChannelPlaying(channel, *this, *clip);
}

void AudioSource::SetVolume(float value) {
    volume = std::clamp(value, 0.0f, 1.0f);
    ApplyGain();
}

void AudioSource::SetGroup(AudioGroup value) {
    group = value;
    ApplyGain();
}

float AudioSource::EffectiveGain() const {
    AudioSystem* system = AudioSystem::Current();
    // Clamped again because Reflect can fill the volume without SetVolume. Volume 0.5 in a group
    // at -20 dB with master at 0 dB gives 0.5 * 0.1 = 0.05.
    return system ? std::clamp(volume, 0.0f, 1.0f) * system->Mixer().Gain(group) : 0.0f;
}

void AudioSource::ApplyGain() {
    if (AudioSystem* system = AudioSystem::Current()) system->SetChannelGain(channel, *this, EffectiveGain());
}

void RegisterAudioComponents() {
    ComponentRegistry::Register<AudioSource>("AudioSource");
}

}  // namespace engine
