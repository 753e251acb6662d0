// AudioSetting: JSON reading and writing.
#include "game/sound/audio_setting.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace OstrilonGame {

std::string AudioSetting::ToJson() const {
    nlohmann::ordered_json j;
    j["sfxVolume"] = sfxVolume;
    j["musicVolume"] = musicVolume;
    j["ambVolume"] = ambVolume;
    j["musicEnabled"] = musicEnabled;
    j["sfxEnabled"] = sfxEnabled;
    j["ambEnabled"] = ambEnabled;
    return j.dump();
}

std::optional<AudioSetting> AudioSetting::FromJson(std::string_view text) {
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    AudioSetting s;
    auto volume = [&j](const char* key, float& out) {
        auto it = j.find(key);
        if (it != j.end() && it->is_number() && std::isfinite(it->get<double>()))
            out = std::clamp(it->get<float>(), 0.0f, 1.0f);
    };
    auto flag = [&j](const char* key, bool& out) {
        auto it = j.find(key);
        if (it != j.end() && it->is_boolean()) out = it->get<bool>();
    };
    volume("sfxVolume", s.sfxVolume);
    volume("musicVolume", s.musicVolume);
    volume("ambVolume", s.ambVolume);
    flag("musicEnabled", s.musicEnabled);
    flag("sfxEnabled", s.sfxEnabled);
    flag("ambEnabled", s.ambEnabled);
    return s;
}

}  // namespace OstrilonGame
