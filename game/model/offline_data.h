// OfflineData: typed access to the engine's preferences store, with booleans kept as 1 and 0.
#pragma once

#include <string>
#include <string_view>

namespace OstrilonGame {

/// Static and main-thread only; every setter writes through to the store. An empty key reads the default
/// and writes nothing (setters log an error with the tag "[Corvane]").
class OfflineData {
public:
    static bool ContainsKey(std::string_view key);
    static void ClearKey(std::string_view key);
    static int GetInt(std::string_view key, int fallback = 0);
    static void SetInt(std::string_view key, int value);
    static float GetFloat(std::string_view key, float fallback = 0);
    static void SetFloat(std::string_view key, float value);
    static std::string GetString(std::string_view key, std::string_view fallback = {});
    static void SetString(std::string_view key, std::string_view value);
    /// True only for a stored 1.
    static bool GetBool(std::string_view key, bool fallback = false);
    static void SetBool(std::string_view key, bool value);
};

}  // namespace OstrilonGame
