// Sprite batching and geometry: runs of one texture share a batch; sliced, flipped and pivoted quads.
#include "engine/render/sprite_batcher.h"

#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.h"
#include "tests/engine/render/render_fixture.h"

namespace {

using engine::Vector2;

class SpriteBatcherTest : public enginetest::RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        camera = MakeCamera("Main Camera", {0, 0, -10}, 5);
    }
    engine::SpriteRenderer* Add(const std::shared_ptr<engine::Texture2D>& texture, int order = 0) {
        auto* s = Make("Sprite")->AddComponent<engine::SpriteRenderer>();
        s->sprite = engine::Sprite::FromTexture(texture, 10);
        s->sortingOrder = order;
        return s;
    }
    engine::SpriteBatcher Batch() {
        engine::SpriteBatcher batcher;
        auto passes = engine::Renderer::Collect();
        batcher.Begin(*camera);
        for (const auto& item : passes.at(0).items)
            batcher.Add(item);
        return batcher;
    }
    /// The x/y extent of the batch's vertices and of their UVs.
    static void Extent(const engine::SpriteBatcher& b, Vector2& lo, Vector2& hi) {
        lo = {1e9f, 1e9f};
        hi = {-1e9f, -1e9f};
        for (const auto& v : b.vertices) {
            lo = Vector2::Min(lo, {v.x, v.y});
            hi = Vector2::Max(hi, {v.x, v.y});
        }
    }
    engine::Camera* camera = nullptr;
};

TEST_F(SpriteBatcherTest, SpritesSharingATextureInSequenceShareOneBatch) {
    auto a = engine::Texture2D::Create(4, 4), b = engine::Texture2D::Create(4, 4);
    for (int i = 0; i < 50; ++i)
        Add(a, 0);
    for (int i = 0; i < 50; ++i)
        Add(b, 1);
    engine::SpriteBatcher sorted = Batch();
    ASSERT_EQ(sorted.batches.size(), 2u);
    EXPECT_EQ(sorted.batches[0].indexCount, 300u);
    EXPECT_EQ(sorted.batches[1].firstIndex, 300u);
    // Interleaving by sorting order forces a texture change at every step.
    Add(a, 2);
    EXPECT_EQ(Batch().batches.size(), 3u);
}

TEST_F(SpriteBatcherTest, PivotAndFlipPlaceTheQuadAroundTheObject) {
    auto* s = Add(engine::Texture2D::Create(20, 10));  // 2 x 1 units
    s->sprite.pivot = {0, 0};
    Vector2 lo, hi;
    Extent(Batch(), lo, hi);
    EXPECT_TRUE(Vector2::Approximately(lo, {0, 0}));
    EXPECT_TRUE(Vector2::Approximately(hi, {2, 1}));
    s->flipX = true;
    engine::SpriteBatcher flipped = Batch();
    Extent(flipped, lo, hi);
    EXPECT_TRUE(Vector2::Approximately(lo, {-2, 0}));
    // The vertex at the pivot keeps u = 0 while the geometry mirrors.
    for (const auto& v : flipped.vertices) {
        if (std::abs(v.x) < 1e-5f) {
            EXPECT_FLOAT_EQ(v.u, 0.0f);
        }
    }
}

TEST_F(SpriteBatcherTest, SlicedSpriteKeepsBordersAndStretchesTheMiddle) {
    auto* s = Add(engine::Texture2D::Create(30, 30));  // 3 x 3 units at 10 pixels per unit
    s->drawMode = engine::SpriteDrawMode::SLICED;
    s->sprite.border = {10, 10, 10, 10};
    s->size = {8, 4};
    engine::SpriteBatcher b = Batch();
    EXPECT_EQ(b.indices.size(), 9u * 6u);
    Vector2 lo, hi;
    Extent(b, lo, hi);
    EXPECT_TRUE(Vector2::Approximately(lo, {-4, -2}));
    EXPECT_TRUE(Vector2::Approximately(hi, {4, 2}));
    // The left column is one unit wide (10 pixels) and shows the texture's first third.
    bool sawInnerEdge = false;
    for (const auto& v : b.vertices) {
        if (std::abs(v.x - (-3.0f)) < 1e-5f) {
            sawInnerEdge = true;
            EXPECT_NEAR(v.u, 1.0f / 3.0f, 1e-5f);
        }
    }
    EXPECT_TRUE(sawInnerEdge);
    // Smaller than its borders, the borders shrink to meet in the middle instead of overlapping.
    s->size = {1, 1};
    engine::SpriteBatcher small = Batch();
    EXPECT_EQ(small.indices.size(), 4u * 6u);
    for (const auto& v : small.vertices) {
        EXPECT_TRUE(std::abs(v.x) < 1e-5f || std::abs(std::abs(v.x) - 0.5f) < 1e-5f) << v.x;
    }
}

}  // namespace
