// DataHash, the "shop.bin" layout and its reading through GameSystem, and OfflineData's key rules.
#include <gtest/gtest.h>

#include "engine/platform/atomic_file.h"
#include "engine/platform/folders.h"
#include "engine/platform/preferences.h"
#include "game/core/game_system.h"
#include "game/model/data_hash.h"
#include "game/model/offline_data.h"
#include "game/model/shop_file.h"
#include "tests/game/game_fixture.h"

namespace {

using OstrilonGame::DataHash;
using OstrilonGame::ShopFile;

TEST(DataHashTest, HalvesAreTheLittleEndianMd5Bytes) {
    // MD5("") = d41d8cd98f00b204 e9800998ecf8427e
    DataHash h = DataHash::FromName("");
    EXPECT_EQ(h.low, 0x04b2008fd98c1dd4ull);
    EXPECT_EQ(h.high, 0x7e42f8ec980980e9ull);
    EXPECT_EQ(DataHash::FromName("Hat"), DataHash::FromName("Hat"));
    EXPECT_NE(DataHash::FromName("Hat"), DataHash::FromName("hat"));
}

TEST(DataHashTest, OrdersByHighThenLowUnsigned) {
    DataHash a{~0ull, 1}, b{0, 2}, c{5, 2};
    EXPECT_EQ(a.CompareTo(b), -1);
    EXPECT_EQ(b.CompareTo(c), -1);
    EXPECT_EQ(c.CompareTo(b), 1);
    EXPECT_EQ(b.CompareTo(b), 0);
    DataHash top{0, ~0ull};
    EXPECT_EQ(c.CompareTo(top), -1);  // unsigned: the largest high sorts last
}

TEST(ShopFileTest, WritesTheLayoutInAscendingOrder) {
    std::set<DataHash> hashes{{0x0102030405060708ull, 2}, {0xAA, 1}};
    std::string bytes = ShopFile::Serialize(hashes);
    ASSERT_EQ(bytes.size(), 4u + 32u);
    EXPECT_EQ(bytes.substr(0, 4), std::string("\x01\x00\x02\x00", 4));
    EXPECT_EQ(static_cast<uint8_t>(bytes[4]), 0xAA);  // high 1 sorts before high 2
    EXPECT_EQ(static_cast<uint8_t>(bytes[12]), 1);
    EXPECT_EQ(static_cast<uint8_t>(bytes[20]), 0x08);
    std::set<DataHash> back;
    EXPECT_TRUE(ShopFile::Parse(bytes, back, nullptr));
    EXPECT_EQ(back, hashes);
}

TEST(ShopFileTest, ShortFilesKeepWhatWasRead) {
    std::set<DataHash> one{{7, 9}};
    std::string bytes = ShopFile::Serialize(one);
    bytes[2] = 2;  // the count says two, the file holds one
    std::set<DataHash> read;
    std::string error;
    EXPECT_FALSE(ShopFile::Parse(bytes, read, &error));
    EXPECT_EQ(read, one);
    EXPECT_NE(error.find("holds 1"), std::string::npos);
    EXPECT_FALSE(ShopFile::Parse("\x01", read, &error));
}

class SavedStateTest : public gametest::GameFixture {};

TEST_F(SavedStateTest, GameSystemLoadsAShortShopFileAndLogsIt) {
    std::string bytes = ShopFile::Serialize({{1, 2}});
    bytes[2] = 2;
    ASSERT_TRUE(engine::WriteFileAtomically(engine::Folders::DataFolder() / "shop.bin", bytes));
    gametest::LogCapture log;
    auto& system = OstrilonGame::GameSystem::Instance();
    system.LoadData();
    EXPECT_EQ(system.SavedItemHashes().size(), 1u);
    EXPECT_TRUE(log.Has(engine::LogLevel::ERROR, "[Exception Catched]", "holds 1"));
    system.AddSavedItem(DataHash::FromName("Crown"));
    system.SaveData();
    system.LoadData();
    EXPECT_EQ(system.SavedItemHashes().size(), 2u);
}

TEST_F(SavedStateTest, OfflineDataKeyRulesAndBooleans) {
    using OstrilonGame::OfflineData;
    gametest::LogCapture log;
    OfflineData::SetFloat("", 1.5f);
    OfflineData::SetString("", "x");
    OfflineData::SetInt("", 3);
    EXPECT_TRUE(
        log.Has(engine::LogLevel::ERROR, "[Corvane]", "CorvaneOfflineData - SetFloat: Key can't null"));
    EXPECT_TRUE(
        log.Has(engine::LogLevel::ERROR, "[Corvane]", "CorvaneOfflineData - SetString: Key can't null"));
    EXPECT_FALSE(OfflineData::ContainsKey(""));
    EXPECT_EQ(OfflineData::GetInt("", 9), 9);
    EXPECT_EQ(OfflineData::GetString("", "d"), "d");

    OfflineData::SetBool("flag", true);
    EXPECT_EQ(engine::Preferences::Default().GetInt("flag"), 1);
    EXPECT_TRUE(OfflineData::GetBool("flag"));
    engine::Preferences::Default().SetInt("flag", 2);  // only 1 reads as true
    EXPECT_FALSE(OfflineData::GetBool("flag", true));
    EXPECT_TRUE(OfflineData::GetBool("absent", true));
    OfflineData::ClearKey("flag");
    EXPECT_FALSE(OfflineData::ContainsKey("flag"));
}

}  // namespace
