// The layer table read from a data file.
#include <gtest/gtest.h>

#include "engine/core/layers.h"

namespace enginetest {
namespace {

// The layer table is static and shared by the whole process, so it is reset on both sides of each
// test: names left by others cannot take a layer, and names loaded here do not leak out.
struct LayersTest : ::testing::Test {
    void SetUp() override { engine::Layers::Reset(); }
    void TearDown() override { engine::Layers::Reset(); }
};

TEST_F(LayersTest, FileNamesFreeLayers) {
    std::string error;
    ASSERT_TRUE(engine::Layers::LoadFromJson(R"({"layers": {"Obstacle": 9, "Ghost": 31}})", &error)) << error;
    EXPECT_EQ(engine::Layers::NameToLayer("Obstacle"), 9);
    EXPECT_EQ(engine::Layers::LayerToName(31), "Ghost");
}

TEST_F(LayersTest, NumbersOutsideTheTableAreRefusedNotWrapped) {
    // 4294967305 is 2^32 + 9: cast to a 32-bit int it would name layer 9.
    for (const char* text :
         {R"({"layers": {"Far": 4294967305}})", R"({"layers": {"Far": 18446744073709551615}})",
          R"({"layers": {"Far": -1}})", R"({"layers": {"Far": 32}})"}) {
        std::string error;
        // The second number is 2^64 - 1, which would wrap to -1; 32 is one past the last layer.
        EXPECT_FALSE(engine::Layers::LoadFromJson(text, &error)) << text;
        EXPECT_EQ(error, "at /layers/Far: expected a free layer number from 0 to 31") << text;
        // -1 means an unknown name, so a refused entry must leave nothing in the table.
        EXPECT_EQ(engine::Layers::NameToLayer("Far"), -1) << text;
    }
}

}  // namespace
}  // namespace enginetest
