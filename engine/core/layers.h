// Named object layers (0..31), used by cameras, physics and touch hit tests.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// The table of layer names. Layers 0 ("Default"), 1 ("TransparentFX"), 2 ("Ignore Raycast"), 4 ("Water")
/// and 5 ("UI") are built in; a project defines the rest. Main thread only.
class Layers {
public:
    static constexpr int COUNT = 32;
    static constexpr int DEFAULT = 0;

    /// Names a layer; false for a number out of range or a name already used by another layer.
    static bool Define(int layer, std::string_view name);
    /// The layer of a name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    /// The name of a layer, or "" for an unnamed or out-of-range layer.
    static const std::string& LayerToName(int layer);
    /// A bit mask of the named layers; unknown names are skipped.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    /// Defines layers from {"layers": {"Name": number, ...}}; false with `error` set when malformed.
    static bool LoadFromJson(std::string_view text, std::string* error);
    /// Restores the built-in table.
    static void Reset();

private:
    static std::array<std::string, COUNT>& Table();
};

}  // namespace engine
