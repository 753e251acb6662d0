// The audio device: opening SDL_mixer, decoding clips by resource path, and the channel table.
#include "engine/audio/audio_system.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace engine {

namespace {
AudioSystem* current = nullptr;

int ToMixVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}
}  // namespace

AudioSystem::AudioSystem(bool silentDevice) {
    current = this;
    owners.assign(CHANNEL_COUNT, nullptr);
    if (silentDevice) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning("Audio", std::string("no audio: ") + SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    // SDL's audio thread sleeps a buffer's length between buffers and two more when the device closes, so
    // closing waits up to three buffers. Nobody hears the dummy driver: its short buffers keep exit quick.
    const char* driver = SDL_GetCurrentAudioDriver();
    const int samples = driver && std::string_view(driver) == "dummy" ? 256 : 1024;
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, samples) != 0) {
        Log::Warning("Audio", std::string("cannot open the audio device: ") + Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &outputChannels);
    bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    Mix_AllocateChannels(CHANNEL_COUNT);
    open = true;
}

AudioSystem::~AudioSystem() {
    for (AudioSource* s : sources)
        s->channel = -1;
    sources.clear();
    clips.clear();
    if (open) {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // With no subsystem left in use, release SDL's remaining global state (thread-local error buffers).
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    if (current == this) current = nullptr;
}

AudioSystem* AudioSystem::Current() {
    return current;
}

std::shared_ptr<AudioClip> AudioSystem::LoadClip(std::string_view path) {
    std::string key(path);
    if (auto it = clips.find(key); it != clips.end()) return it->second;
    if (!open) return nullptr;
    auto file = Resources::Locate(path, {"", ".wav", ".ogg"});
    if (!file) {
        Log::Warning("Audio", "no sound file \"" + key + "\"");
        return nullptr;
    }
    // The stream is closed here rather than by SDL_mixer, which leaks it when the header is unreadable.
    SDL_RWops* stream = SDL_RWFromFile(file->string().c_str(), "rb");
    Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 0) : nullptr;
    if (stream) SDL_RWclose(stream);
    if (!chunk) {
        Log::Warning("Audio", "cannot decode \"" + key + "\": " + Mix_GetError());
        return nullptr;
    }
    const double bytesPerSecond = double(frequency) * outputChannels * bytesPerSample;
    auto clip = std::make_shared<AudioClip>(key, chunk, static_cast<float>(chunk->alen / bytesPerSecond));
    clips.emplace(key, clip);
    return clip;
}

bool AudioSystem::Owns(int channel, const AudioSource& owner) const {
    return open && channel >= 0 && channel < CHANNEL_COUNT && owners[channel] == &owner;
}

int AudioSystem::StartChannel(AudioSource& owner, const AudioClip& clip, bool loop, float gain) {
    if (!open || !clip.Chunk()) return -1;
    int channel = Mix_PlayChannel(-1, clip.Chunk(), loop ? -1 : 0);
    if (channel < 0 || channel >= CHANNEL_COUNT) {
        Log::Warning("Audio", "no free channel for \"" + clip.Path() + "\"");
        return -1;
    }
    Mix_Volume(channel, ToMixVolume(gain));
    owners[channel] = &owner;
    return channel;
}

bool AudioSystem::ChannelPlaying(int channel, const AudioSource& owner, const AudioClip& clip) const {
    return Owns(channel, owner) && Mix_Playing(channel) && Mix_GetChunk(channel) == clip.Chunk();
}

void AudioSystem::StopChannel(int channel, const AudioSource& owner) {
    if (!Owns(channel, owner)) return;
    Mix_HaltChannel(channel);
    owners[channel] = nullptr;
}

void AudioSystem::SetChannelGain(int channel, const AudioSource& owner, float gain) {
    if (Owns(channel, owner)) Mix_Volume(channel, ToMixVolume(gain));
}

int AudioSystem::PlayingCount() const {
    return open ? Mix_Playing(-1) : 0;
}

void AudioSystem::OnRender() {
    if (appliedVersion == mixer.Version()) return;
    appliedVersion = mixer.Version();
    for (AudioSource* s : sources)
        s->ApplyGain();
}

}  // namespace engine
