// A component that plays one clip through a mixer group: loop, volume, play, stop, is-playing.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio_mixer.h"
#include "engine/core/component.h"

namespace engine {

class AudioClip;

/// Plays its clip on a channel of the AudioSystem at `volume` (0..1, linear) times its group's gain. The
/// clip is given by resource path in data ("clip") or set in code. Stopping, disabling or destroying the
/// source stops its sound. Main thread only.
class AudioSource : public Component {
public:
    template <typename B>
    static void Reflect(B& b);

    ~AudioSource() override;

    /// Loads the clip by resource path; false when it cannot be loaded (the source then has no clip).
    bool SetClipPath(const std::string& path);
    void SetClip(std::shared_ptr<AudioClip> value);
    const std::shared_ptr<AudioClip>& Clip() const { return clip; }

    /// Starts the clip from its beginning (restarting it if playing). Does nothing without a clip or device.
    void Play();
    void Stop();
    /// True from Play until the clip has run its length (for ever when looping) or Stop.
    bool IsPlaying() const;

    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    float Volume() const { return volume; }
    void SetVolume(float value);
    AudioGroup Group() const { return group; }
    void SetGroup(AudioGroup value);
    /// The linear gain the sound is played with now: volume times the group's gain.
    float EffectiveGain() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    void ApplyGain();
    void Register();

    std::string clipPath;
    bool loop = false;
    float volume = 1.0f;
    bool playOnAwake = false;
    AudioGroup group = AudioGroup::EFFECTS;

    std::shared_ptr<AudioClip> clip;
    int channel = -1;
    bool registered = false;
};

template <typename B>
void AudioSource::Reflect(B& b) {
    b.Field("clip", &AudioSource::clipPath)
        .Field("loop", &AudioSource::loop)
        .Field("volume", &AudioSource::volume)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Enum("output", &AudioSource::group,
              {{"master", AudioGroup::MASTER},
               {"music", AudioGroup::MUSIC},
               {"effects", AudioGroup::EFFECTS},
               {"ambience", AudioGroup::AMBIENCE}})
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

/// Registers AudioSource with the component registry.
void RegisterAudioComponents();

}  // namespace engine
