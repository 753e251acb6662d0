// Mixer groups: decibel parameters and the linear gains the sources play with.
#include "engine/audio/audio_mixer.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/math/mathf.h"

namespace engine {

namespace {
constexpr std::array<std::string_view, 4> PARAMETER_NAMES = {"MasterVolume", "MusicVolume", "EffectsVolume",
                                                             "AmbienceVolume"};
}

std::optional<AudioGroup> AudioMixer::GroupFromParameter(std::string_view parameter) {
    for (size_t i = 0; i < PARAMETER_NAMES.size(); ++i) {
        if (PARAMETER_NAMES[i] == parameter) return static_cast<AudioGroup>(i);
    }
    return std::nullopt;
}

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
    auto group = GroupFromParameter(parameter);
    if (!group) {
        Log::Warning("Audio", "no mixer parameter \"" + std::string(parameter) + "\"");
        return false;
    }
    SetGroupVolume(*group, value);
    return true;
}

std::optional<float> AudioMixer::GetFloat(std::string_view parameter) const {
    auto group = GroupFromParameter(parameter);
    if (!group) return std::nullopt;
    return GroupVolume(*group);
}

void AudioMixer::SetGroupVolume(AudioGroup group, float value) {
    // NaN would poison every gain derived from it; treat it as silence.
    float clamped = std::isnan(value) ? SILENCE_DB : Mathf::Clamp(value, SILENCE_DB, MAX_DB);
    decibels[Index(group)] = clamped;
    ++version;
}

float AudioMixer::Gain(AudioGroup group) const {
    float master = DecibelsToLinear(decibels[Index(AudioGroup::MASTER)]);
    if (group == AudioGroup::MASTER) return master;
    return master * DecibelsToLinear(decibels[Index(group)]);
}

float AudioMixer::DecibelsToLinear(float value) {
    if (!(value > SILENCE_DB)) return 0.0f;
    return std::pow(10.0f, value / 20.0f);
}

}  // namespace engine
