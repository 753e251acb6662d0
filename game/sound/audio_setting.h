// AudioSetting: the player's sound choices, kept as one JSON text in the preferences.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace OstrilonGame {

/// Volumes from 0 to 1; everything on at full volume by default. Plain value.
struct AudioSetting {
    float sfxVolume = 1, musicVolume = 1, ambVolume = 1;
    bool musicEnabled = true, sfxEnabled = true, ambEnabled = true;

    /// {"sfxVolume":1.0,"musicVolume":1.0,"ambVolume":1.0,"musicEnabled":true,"sfxEnabled":true,
    /// "ambEnabled":true}, keys in that order.
    std::string ToJson() const;
    /// Reads a stored text; nullopt when it is not a JSON object. Missing or mistyped keys keep their
    /// defaults; volumes are clamped to [0, 1].
    static std::optional<AudioSetting> FromJson(std::string_view text);
};

}  // namespace OstrilonGame
