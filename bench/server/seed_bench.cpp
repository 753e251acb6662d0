// Fills a database with levels and voters for the server bench, and writes the list of distinct vote
// requests that bench/server/vote.lua reads (wrk's Lua has no MD5, so the hashes are computed here).
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "formats/base64.h"
#include "formats/request_hash.h"
#include "server/ids.h"
#include "server/password.h"
#include "server/storage/storage.h"

int main(int argc, char** argv) {
    if (argc != 9 && argc != 11) {
        std::cerr
            << "usage: seed_bench DB_URL LEVELS VOTERS VOTES SALT VOTES_OUT ITEMS_PER_LEVEL FILES "
               "[FIRST_LEVEL VOTE_LEVELS]\n"
               "  adds levels FIRST_LEVEL (default 0) .. LEVELS-1; the votes go to the first VOTE_LEVELS "
               "(default LEVELS) of those added, round-robin into VOTES_OUT.0 ... VOTES_OUT.(FILES-1), "
               "one per wrk thread\n";
        return 2;
    }
    int files = std::max(1, std::atoi(argv[8]));
    std::string url = argv[1], salt = argv[5], out = argv[6];
    int levels = std::atoi(argv[2]), voters = std::atoi(argv[3]), votes = std::atoi(argv[4]),
        items = std::atoi(argv[7]);
    int first = argc == 11 ? std::atoi(argv[9]) : 0;
    int voteLevels = argc == 11 ? std::atoi(argv[10]) : levels - first;
    std::string error;
    constexpr size_t WRITERS =
        8;  // levels are inserted from several threads (PostgreSQL writes them side by side)
    auto storage = server::OpenStorage(url, WRITERS, &error);
    if (!storage) {
        std::cerr << "seed_bench: " << error << "\n";
        return 1;
    }
    std::string text = "1\n0 -2.5 0\n";
    for (int i = 0; i < items; ++i)
        text += "PlatformRectangle " + std::to_string(i) + ",5 1 0 2 1 0 0 90\n";
    std::vector<std::string> levelIds(size_t(std::max(0, levels - first)));
    std::vector<std::thread> writers;
    for (size_t w = 0; w < WRITERS; ++w)
        writers.emplace_back([&, w] {
            for (size_t at = w; at < levelIds.size(); at += WRITERS) {
                int i = first + int(at);
                server::LevelRecord level;
                level.id = server::RandomAlphanumeric(16);
                level.category = "protect";
                level.externalUserId = "fb_1000";
                level.cvUid = "seed";
                level.name = "Bench level " + std::to_string(i);
                level.creatorName = "Bench";
                level.data = formats::EncodeBase64(text);
                level.platform = "linux";
                level.minBuild = 1;
                level.createdAt = level.updatedAt = 1700000000000LL + i * 1000LL;
                storage->InsertLevel(level);
                levelIds[at] = level.id;
            }
        });
    for (auto& writer : writers)
        writer.join();
    if (levelIds.empty()) {
        // No level added: the votes go to the oldest levels already stored.
        auto stats = storage->AllLevelStats();
        std::sort(stats.begin(), stats.end(),
                  [](const auto& a, const auto& b) { return a.createdAt < b.createdAt; });
        for (const auto& row : stats)
            levelIds.push_back(row.id);
    }
    voteLevels = std::clamp(voteLevels, 1, std::max(1, int(levelIds.size())));
    std::vector<std::pair<std::string, std::string>> people;  // external id, token
    for (int v = 0; v < voters; ++v) {
        server::SocialUser user{server::RandomDigits(16), "Voter " + std::to_string(v), server::RandomCode(8),
                                0};
        std::string token = server::RandomAlphanumeric(40);
        storage->CreateSocialUser(user, "");
        storage->AddSocialToken(server::Sha256Hex(token), user.id, 0, INT64_MAX);
        people.emplace_back("fb_" + user.id, token);
    }
    std::vector<std::ofstream> lists;
    for (int f = 0; f < files; ++f)
        lists.emplace_back(out + "." + std::to_string(f));
    // Consecutive requests go to different voters and levels; every pair is distinct while
    // votes <= levels * voters.
    // A vote needs a play of the level by the voter: each pair gets one, in batches.
    std::vector<server::PlayInput> plays;
    for (int k = 0; k < votes; ++k) {
        const auto& [ex, token] = people[size_t(k % voters)];
        const std::string& id = levelIds[size_t((k / voters + k) % voteLevels)];
        lists[size_t(k % files)] << "/player/ugc/vote?ex_uid=" << ex << "&id=" << id
                                 << "&h=" << formats::VoteHash(ex, id, salt) << " " << token << "\n";
        plays.push_back({id, ex, true, 1700000000});
        if (plays.size() == 20000 || k + 1 == votes) {
            storage->RecordPlays(plays);
            plays.clear();
        }
    }
    return 0;
}
