// Reading the remote configuration: each member checked for its type, defaults kept for the rest.
#include "game/model/game_config.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_numbers.h"

namespace OstrilonGame {

namespace {

using Json = nlohmann::json;

class MemberReader {
public:
    MemberReader(const Json& object, std::vector<std::string>* warnings)
        : object(object), warnings(warnings) {}

    void Int(const char* key, int& out) {
        if (const Json* j = Get(key)) {
            if (!engine::JsonNumber::ToInt(*j, out)) Warn(key, "a 32-bit integer");
        }
    }
    void Bool(const char* key, bool& out) {
        if (const Json* j = Get(key)) {
            if (j->is_boolean())
                out = j->get<bool>();
            else
                Warn(key, "true or false");
        }
    }
    void String(const char* key, std::string& out) {
        if (const Json* j = Get(key)) {
            if (j->is_string())
                out = j->get<std::string>();
            else
                Warn(key, "a string");
        }
    }
    template <typename T>
    void List(const char* key, std::optional<std::vector<T>>& out) {
        const Json* j = Get(key);
        if (!j) return;
        std::vector<T> values;
        for (const Json& e : j->is_array() ? *j : Json::array()) {
            if constexpr (std::is_same_v<T, int>) {
                int number = 0;
                if (!engine::JsonNumber::ToInt(e, number)) return Warn(key, "an array of 32-bit integers");
                values.push_back(number);
            } else {
                if (!e.is_string()) return Warn(key, "an array of strings");
                values.push_back(e.get<std::string>());
            }
        }
        if (!j->is_array()) return Warn(key, "an array");
        out = std::move(values);
    }

private:
    const Json* Get(const char* key) {
        auto it = object.find(key);
        return it == object.end() || it->is_null() ? nullptr : &*it;
    }
    void Warn(const char* key, const char* expected) {
        if (warnings) warnings->push_back(std::string("\"") + key + "\": expected " + expected);
    }
    const Json& object;
    std::vector<std::string>* warnings;
};

void ReadGameParams(const Json& root, GameParam& p, std::vector<std::string>* warnings) {
    auto it = root.find("gameParams");
    if (it == root.end() || it->is_null()) return;
    if (!it->is_object()) {
        if (warnings) warnings->push_back("\"gameParams\": expected an object");
        return;
    }
    MemberReader r(*it, warnings);
    r.Int("levelCash", p.levelCash);
    r.Int("shopVideoCash", p.shopVideoCash);
    r.Int("multiplier", p.multiplier);
    r.Int("superMultiplier", p.superMultiplier);
    r.Int("giftProgressLevelInc", p.giftProgressLevelInc);
    r.Int("cashFactor", p.cashFactor);
    r.Int("rvHearts", p.rvHearts);
}

}  // namespace

std::optional<GameConfig> GameConfig::Parse(std::string_view text, std::string* error,
                                            std::vector<std::string>* warnings) {
    Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        if (error) *error = "the configuration is not a JSON object";
        return std::nullopt;
    }
    GameConfig c;
    MemberReader r(root, warnings);
    r.String("cfgId", c.cfgId);
    r.String("debugCode", c.debugCode);
    r.Int("adsFrequencyDef", c.adsFrequencyDef);
    std::optional<std::vector<std::string>> levels;
    r.List("levelsData", levels);
    if (levels) c.levelsData = std::move(*levels);
    r.Int("pushNotificationMinLevel", c.pushNotificationMinLevel);
    r.List("modeLevels", c.modeLevels);
    r.Int("rateLevel", c.rateLevel);
    ReadGameParams(root, c.gameParams, warnings);
    r.String("discordLink", c.discordLink);
    r.Bool("showXpromo", c.showXpromo);
    r.List("dailyRewards", c.dailyRewards);
    r.List("ENLevels", c.ENLevels);
    r.Int("iqFactor", c.iqFactor);
    r.Int("attMinLevel", c.attMinLevel);
    r.Bool("checkiOS145", c.checkiOS145);
    r.Int("MaxHearts", c.MaxHearts);
    r.Int("HeartTimer", c.HeartTimer);
    return c;
}

}  // namespace OstrilonGame
