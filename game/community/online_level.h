// OnlineLevel: a community level record as the server sends it, and the readers of the server's answers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OstrilonGame {

/// One level record. Members missing from an answer, or null there, keep these defaults.
struct OnlineLevel {
    std::string id;
    std::string externalUserId;
    std::string name;
    std::string creatorName;
    /// The level text as standard Base64 of its UTF-8 bytes (DecodedData gives the text).
    std::string data;
    int32_t voteCount = 0;
    int32_t minBuild = 0;
    /// The picture's address; empty until a picture was uploaded.
    std::string imgURL;

    /// The level text, or nothing when `data` is not standard Base64.
    std::optional<std::string> DecodedData() const;
};

/// A page of a browse or own-level answer.
struct OnlineLevelPage {
    std::vector<OnlineLevel> content;
    /// Missing or unreadable counters are empty.
    std::optional<int32_t> totalPages;
    std::optional<int32_t> totalElements;
};

/// Strict readers of the server's answers: the body must be a JSON object with a member "data" of the
/// expected shape, else nothing and `error` (when given) says why. A record without a string "id" is
/// refused; other members of the wrong type are skipped. Pure functions, any thread.
class OnlineLevelReader {
public:
    /// `{"data": {"content": [OnlineLevel...], "totalPages", "totalElements"}}`; content entries that
    /// are not records are skipped.
    static std::optional<OnlineLevelPage> ReadPage(std::string_view body, std::string* error = nullptr);
    /// `{"data": OnlineLevel}` (content, upload, update and picture answers).
    static std::optional<OnlineLevel> ReadLevel(std::string_view body, std::string* error = nullptr);
    /// `{"data": {"id", "voteCount", "counted"}}` of a vote: whether the vote counted, and the new count.
    struct VoteAnswer {
        bool counted = false;
        std::optional<int32_t> voteCount;
    };
    static std::optional<VoteAnswer> ReadVote(std::string_view body, std::string* error = nullptr);
};

}  // namespace OstrilonGame
