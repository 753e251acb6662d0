// The layer name table.
#include "engine/core/layers.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_numbers.h"

namespace engine {

namespace {
// Keeps one process-wide array of 32 layer names, where the index is the layer number and an empty
// string marks an unnamed layer. Single definitions and those read from JSON pass the same check,
// which keeps a name on one layer, and lookups in both directions read that same array.
std::array<std::string, Layers::COUNT> BuiltIn() {
    std::array<std::string, Layers::COUNT> t{};
    t[0] = "Default";
    t[1] = "TransparentFX";
    t[2] = "Ignore Raycast";
    t[4] = "Water";
    t[5] = "UI";
    return t;
}
}  // namespace

std::array<std::string, Layers::COUNT>& Layers::Table() {
    static std::array<std::string, COUNT> table = BuiltIn();
    return table;
}

bool Layers::Define(int layer, std::string_view name) {
    if (layer < 0 || layer >= COUNT || name.empty()) return false;
    // A name may be given again to its own layer but not to a second one: with the built-in table,
    // "UI" is accepted for 5 and refused for 8.
    int existing = NameToLayer(name);
    if (existing >= 0 && existing != layer) return false;
    Table()[static_cast<size_t>(layer)] = std::string(name);
    return true;
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings, so without this test an empty name would match the first
    // of them, layer 3 in the built-in table.
    if (name.empty()) return -1;
    const auto& t = Table();
    for (int i = 0; i < COUNT; ++i) {
        if (t[static_cast<size_t>(i)] == name) return i;
    }
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    // The function returns a reference, so the empty result needs static storage.
    static const std::string none;
    if (layer < 0 || layer >= COUNT) return none;
    return Table()[static_cast<size_t>(layer)];
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // Bit n stands for layer n: "Default" and "UI" give 1 | 32 = 33.
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

bool Layers::LoadFromJson(std::string_view text, std::string* error) {
    auto fail = [error](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return fail("expected a JSON object");
    auto layers = parsed.find("layers");
    if (layers == parsed.end() || !layers->is_object()) return fail("at /layers: expected an object");
    for (auto it = layers->begin(); it != layers->end(); ++it) {
        if (!it.value().is_number_integer())
            return fail("at /layers/" + it.key() + ": expected a layer number");
        int number = 0;
        // Entries are defined as they are read, so a failure leaves the ones before it in the
        // table.
        if (!JsonNumber::ToInt(it.value(), number, 0, COUNT - 1) || !Define(number, it.key())) {
            return fail("at /layers/" + it.key() + ": expected a free layer number from 0 to 31");
        }
    }
    return true;
}

void Layers::Reset() {
    Table() = BuiltIn();
}

}  // namespace engine
