// The audio device as an engine module: opens SDL_mixer, decodes clips and hands out playback channels.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/core/engine.h"

namespace engine {

class AudioClip;
class AudioSource;

/// One per engine, added with Engine::AddOwnedModule. Opens the device named by SDL_AUDIODRIVER (tests and
/// headless runs use "dummy", which consumes samples in real time, so playback lasts as long as the clip).
/// When the device cannot be opened every call still works and nothing plays. Main thread only.
class AudioSystem : public EngineModule {
public:
    static constexpr int CHANNEL_COUNT = 32;

    /// With `silentDevice` (headless runs) the dummy driver plays: clips advance in real time, unheard.
    explicit AudioSystem(bool silentDevice = false);
    ~AudioSystem() override;

    /// The audio system of the running engine, or nullptr.
    static AudioSystem* Current();
    bool IsOpen() const { return open; }
    AudioMixer& Mixer() { return mixer; }

    /// A clip by resource path ("Sounds/pop", with or without ".wav"/".ogg"), cached per path; nullptr (and
    /// a warning) when it is missing, cannot be decoded, or the device is closed.
    std::shared_ptr<AudioClip> LoadClip(std::string_view path);
    void ClearClipCache() { clips.clear(); }

    /// For AudioSource: starts `clip` on a free channel owned by `owner` at linear gain `gain`; the channel,
    /// or -1 when none is free or nothing can play.
    int StartChannel(AudioSource& owner, const AudioClip& clip, bool loop, float gain);
    /// True while `channel` plays `clip` for `owner`.
    bool ChannelPlaying(int channel, const AudioSource& owner, const AudioClip& clip) const;
    void StopChannel(int channel, const AudioSource& owner);
    void SetChannelGain(int channel, const AudioSource& owner, float gain);
    /// Channels playing now, whoever owns them.
    int PlayingCount() const;

    /// Re-applies the mixer's gains to the playing sources when a group volume changed.
    void OnRender() override;

private:
    bool Owns(int channel, const AudioSource& owner) const;

    bool open = false;
    int frequency = 0;
    int outputChannels = 0;
    int bytesPerSample = 2;
    AudioMixer mixer;
    uint64_t appliedVersion = 0;
    std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips;
    std::vector<const AudioSource*> owners;
    std::vector<AudioSource*> sources;
    friend class AudioSource;
};

}  // namespace engine
