// A decoded sound (WAV or OGG) ready to play, loaded by resource path.
#pragma once

#include <memory>
#include <string>
#include <string_view>

struct Mix_Chunk;

namespace engine {

/// Samples decoded into the open device's format. Shared by the sources that play it; the samples are freed
/// with the last reference. Create through AudioSystem::LoadClip (the device must be open to decode).
/// Main thread only.
class AudioClip {
public:
    AudioClip(std::string path, Mix_Chunk* chunk, float lengthSeconds);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// The resource path the clip was loaded from ("Sounds/pop").
    const std::string& Path() const { return path; }
    /// Duration in seconds.
    float Length() const { return length; }
    Mix_Chunk* Chunk() const { return chunk; }

private:
    std::string path;
    Mix_Chunk* chunk;
    float length;
};

}  // namespace engine
