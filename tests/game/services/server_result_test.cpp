// The outcome classes of server calls: only a 200 succeeds, and each failure says whether to try again.
#include "game/services/server_result.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Corvane::ServerOutcome;
using Corvane::ServerResult;

struct Classified {
    const char* name;
    engine::HttpResponse response;
    ServerOutcome outcome;
    bool retryable;
    const char* text;
};

void PrintTo(const Classified& value, std::ostream* out) {
    *out << value.name;
}

class ServerResultTest : public testing::TestWithParam<Classified> {};

TEST_P(ServerResultTest, ClassifiesTheResponse) {
    const Classified& c = GetParam();
    const ServerResult r = ServerResult::FromResponse(c.response);
    EXPECT_EQ(r.outcome, c.outcome) << Corvane::OutcomeName(r.outcome);
    EXPECT_EQ(r.Success(), c.outcome == ServerOutcome::SUCCESS);
    EXPECT_EQ(r.IsRetryable(), c.retryable);
    EXPECT_EQ(r.text, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Responses, ServerResultTest,
    testing::Values(Classified{"Ok", {.status = 200, .text = "{}"}, ServerOutcome::SUCCESS, false, "{}"},
                    Classified{"NoContent",
                               {.status = 204},
                               ServerOutcome::UNEXPECTED_STATUS,
                               false,
                               "Something wrong. Response Code: 204"},
                    Classified{"Redirect",
                               {.status = 302, .text = "<html>"},
                               ServerOutcome::UNEXPECTED_STATUS,
                               false,
                               "Something wrong. Response Code: 302"},
                    Classified{
                        "Refused",
                        {.status = 403, .text = R"({"error":"Social-Token does not belong to this player"})"},
                        ServerOutcome::HTTP_ERROR,
                        false,
                        "HTTP 403: Social-Token does not belong to this player"},
                    Classified{"NotFoundWithoutReason",
                               {.status = 404, .text = "nope"},
                               ServerOutcome::HTTP_ERROR,
                               false,
                               "HTTP 404"},
                    Classified{"TooMany", {.status = 429}, ServerOutcome::HTTP_ERROR, true, "HTTP 429"},
                    Classified{"ServerError",
                               {.status = 503, .text = R"({"error":7})"},
                               ServerOutcome::HTTP_ERROR,
                               true,
                               "HTTP 503"},
                    Classified{"Refused200WithNetworkError",
                               {.networkError = true, .status = 200, .error = "reset"},
                               ServerOutcome::OFFLINE,
                               true,
                               "reset"},
                    Classified{"TimedOut",
                               {.networkError = true, .error = "slow", .timedOut = true},
                               ServerOutcome::TIMED_OUT,
                               true,
                               "slow"},
                    Classified{"TooLarge",
                               {.networkError = true, .error = "big", .tooLarge = true},
                               ServerOutcome::TOO_LARGE,
                               false,
                               "big"}),
    [](const testing::TestParamInfo<Classified>& c) { return std::string(c.param.name); });

}  // namespace
