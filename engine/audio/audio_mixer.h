// Mixer groups (master, music, effects, ambience) with volumes in decibels exposed as named parameters.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

/// The group a source plays through. Music, effects and ambience all feed master.
enum class AudioGroup { MASTER, MUSIC, EFFECTS, AMBIENCE };

/// Group volumes as exposed float parameters in decibels: "MasterVolume", "MusicVolume", "EffectsVolume"
/// and "AmbienceVolume". 0 dB is full volume; -80 dB (or lower) is silence; values are clamped to
/// [-80, 20]. Main thread only.
class AudioMixer {
public:
    static constexpr float SILENCE_DB = -80.0f;
    static constexpr float MAX_DB = 20.0f;

    /// Sets a parameter; false (and a warning) for an unknown name.
    bool SetFloat(std::string_view parameter, float decibels);
    /// The parameter's value in dB, or nullopt for an unknown name.
    std::optional<float> GetFloat(std::string_view parameter) const;
    void SetGroupVolume(AudioGroup group, float decibels);
    float GroupVolume(AudioGroup group) const { return decibels[Index(group)]; }
    /// The linear gain a source of `group` plays with: its group's gain times master's (master alone for
    /// master).
    float Gain(AudioGroup group) const;
    /// Grows on every change, so the sources know when to re-apply their volumes.
    uint64_t Version() const { return version; }

    /// 10^(dB/20), exactly 0 at or below SILENCE_DB.
    static float DecibelsToLinear(float decibels);
    static std::optional<AudioGroup> GroupFromParameter(std::string_view parameter);

private:
    static size_t Index(AudioGroup group) { return static_cast<size_t>(group); }
    std::array<float, 4> decibels{0, 0, 0, 0};
    uint64_t version = 0;
};

}  // namespace engine
