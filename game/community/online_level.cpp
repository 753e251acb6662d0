// Readers of the community answers: checked member by member, never guessed.
#include "game/community/online_level.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_numbers.h"
#include "formats/base64.h"

namespace OstrilonGame {

namespace {

using nlohmann::json;

// The false result is only there to be dropped: callers write the call before a comma and return
// their own empty value after it. A null error pointer is allowed and loses the reason.
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

// The output is written only when the member is a string, so a missing, null or wrongly typed
// member keeps the default the caller passed in.
void ReadString(const json& record, const char* key, std::string& out) {
    auto it = record.find(key);
    if (it != record.end() && it->is_string()) out = it->get<std::string>();
}

void ReadInt(const json& record, const char* key, int32_t& out) {
    auto it = record.find(key);
    int value = 0;
    if (it != record.end() && engine::JsonNumber::ToInt(*it, value)) out = value;
}

// Only a non-empty string id is required, because the cache and the lists find a level by it. The
// level text is taken over still encoded, so bad Base64 does not show until DecodedData is called.
std::optional<OnlineLevel> ReadRecord(const json& record) {
    if (!record.is_object()) return std::nullopt;
    auto id = record.find("id");
    if (id == record.end() || !id->is_string() || id->get_ref<const std::string&>().empty())
        return std::nullopt;
    OnlineLevel level;
    level.id = id->get<std::string>();
    ReadString(record, "externalUserId", level.externalUserId);
    ReadString(record, "name", level.name);
    ReadString(record, "creatorName", level.creatorName);
    ReadString(record, "data", level.data);
    ReadInt(record, "voteCount", level.voteCount);
    ReadInt(record, "minBuild", level.minBuild);
    ReadString(record, "imgURL", level.imgURL);
    return level;
}

// The member "data" of a JSON object answer, or nullptr (with the reason) when there is none.
const json* DataOf(const json& answer, std::string* error) {
    // The readers parse with exceptions switched off, so broken text arrives here as a discarded
    // value and has to be caught first.
    if (answer.is_discarded()) return Fail(error, "the answer is not JSON"), nullptr;
    if (!answer.is_object()) return Fail(error, "the answer is not a JSON object"), nullptr;
    auto data = answer.find("data");
    if (data == answer.end() || data->is_null()) return Fail(error, "the answer has no \"data\""), nullptr;
    // Points into the parsed answer, so that document must outlive the pointer; the readers hold
    // it in a local variable while they copy the values out.
    return &*data;
}

// Keeps "missing" apart from 0, unlike ReadInt. OnUpVoteCallback needs the difference: a real 0
// sets the count, a missing one leaves it alone.
std::optional<int32_t> Counter(const json& page, const char* key) {
    auto it = page.find(key);
    int value = 0;
    if (it == page.end() || !engine::JsonNumber::ToInt(*it, value)) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::string> OnlineLevel::DecodedData() const {
    return formats::DecodeBase64(data);
}

std::optional<OnlineLevelPage> OnlineLevelReader::ReadPage(std::string_view body, std::string* error) {
    const json answer = json::parse(body, nullptr, false);
    const json* data = DataOf(answer, error);
    if (!data) return std::nullopt;
    if (!data->is_object()) return Fail(error, "\"data\" is not an object"), std::nullopt;
    auto content = data->find("content");
    if (content == data->end() || !content->is_array())
        return Fail(error, "\"data\" has no \"content\" list"), std::nullopt;
    OnlineLevelPage page;
    // A bad entry drops out alone: 20 entries with one lacking an id give a page of 19, not an
    // error.
    for (const json& entry : *content)
        if (auto level = ReadRecord(entry)) page.content.push_back(std::move(*level));
    page.totalPages = Counter(*data, "totalPages");
    page.totalElements = Counter(*data, "totalElements");
    return page;
}

std::optional<OnlineLevel> OnlineLevelReader::ReadLevel(std::string_view body, std::string* error) {
    const json answer = json::parse(body, nullptr, false);
    const json* data = DataOf(answer, error);
    if (!data) return std::nullopt;
    auto level = ReadRecord(*data);
    if (!level) Fail(error, "\"data\" is not a level record with an id");
    return level;
}

std::optional<OnlineLevelReader::VoteAnswer> OnlineLevelReader::ReadVote(std::string_view body,
                                                                         std::string* error) {
    const json answer = json::parse(body, nullptr, false);
    const json* data = DataOf(answer, error);
    if (!data) return std::nullopt;
    if (!data->is_object()) return Fail(error, "\"data\" is not an object"), std::nullopt;
    VoteAnswer vote;
    auto counted = data->find("counted");
    // The type is tested before get, which would throw on another type. A missing or non-boolean
    // member means the vote did not count.
    vote.counted = counted != data->end() && counted->is_boolean() && counted->get<bool>();
    vote.voteCount = Counter(*data, "voteCount");
    return vote;
}

}  // namespace OstrilonGame
