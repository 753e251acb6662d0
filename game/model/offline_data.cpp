// OfflineData over engine::Preferences.
#include "game/model/offline_data.h"

#include "engine/platform/preferences.h"
#include "game/services/logger.h"

namespace OstrilonGame {

namespace {
bool KeyMissing(std::string_view key, const char* setter) {
    if (!key.empty()) return false;
    Corvane::Logger::Error(std::string("CorvaneOfflineData - ") + setter + ": Key can't null");
    return true;
}
}  // namespace

bool OfflineData::ContainsKey(std::string_view key) {
    return !key.empty() && engine::Preferences::Default().HasKey(key);
}

void OfflineData::ClearKey(std::string_view key) {
    if (!key.empty()) engine::Preferences::Default().DeleteKey(key);
}

int OfflineData::GetInt(std::string_view key, int fallback) {
    return key.empty() ? fallback : engine::Preferences::Default().GetInt(key, fallback);
}

void OfflineData::SetInt(std::string_view key, int value) {
    if (!KeyMissing(key, "SetInt")) engine::Preferences::Default().SetInt(key, value);
}

float OfflineData::GetFloat(std::string_view key, float fallback) {
    return key.empty() ? fallback : engine::Preferences::Default().GetFloat(key, fallback);
}

void OfflineData::SetFloat(std::string_view key, float value) {
    if (!KeyMissing(key, "SetFloat")) engine::Preferences::Default().SetFloat(key, value);
}

std::string OfflineData::GetString(std::string_view key, std::string_view fallback) {
    return key.empty() ? std::string(fallback) : engine::Preferences::Default().GetString(key, fallback);
}

void OfflineData::SetString(std::string_view key, std::string_view value) {
    if (!KeyMissing(key, "SetString")) engine::Preferences::Default().SetString(key, value);
}

bool OfflineData::GetBool(std::string_view key, bool fallback) {
    return GetInt(key, fallback ? 1 : 0) == 1;
}

void OfflineData::SetBool(std::string_view key, bool value) {
    if (!KeyMissing(key, "SetBool")) engine::Preferences::Default().SetInt(key, value ? 1 : 0);
}

}  // namespace OstrilonGame
