// Decoded sounds: ownership of the SDL_mixer chunk.
#include "engine/audio/audio_clip.h"

#include <SDL_mixer.h>

namespace engine {

AudioClip::AudioClip(std::string path, Mix_Chunk* chunk, float lengthSeconds)
    : path(std::move(path)), chunk(chunk), length(lengthSeconds) {}

AudioClip::~AudioClip() {
    // The device may already be closed at shutdown; freeing a chunk needs no device.
    if (chunk) Mix_FreeChunk(chunk);
}

}  // namespace engine
