// The pieces mode without the play controller: free slots by number in child order, the flight, the loss
// of a piece with no slot left, and the cells a picture is cut into.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/scene_manager.h"
#include "engine/core/transform.h"
#include "engine/input/hit_area.h"
#include "engine/math/quaternion.h"
#include "game/levels/pieces/active_piece.h"
#include "game/levels/pieces/picture_cut.h"
#include "game/levels/pieces/pieces_level.h"
#include "tests/game/game_fixture.h"
#include "tests/game/levels/recording_host.h"

namespace {

using namespace Pieces;

class PiecesLevelTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        SetUpGame(false);
        engine::SceneManager::CreateScene("pieces");
        level = engine::GameObject::Create("Level")->AddComponent<Level>();
        figure = engine::GameObject::Create("Figure");
        level->targets = engine::Handle<engine::GameObject>(figure);
        host.finished = [this](bool won) { results.push_back(won); };
        level->Init(&host);
    }
    PieceItem* Slot(int id, engine::Vector3 at, engine::GameObject* parent = nullptr) {
        auto* o = engine::GameObject::Create("Slot", &(parent ? parent : figure)->GetTransform());
        o->GetTransform().SetPosition(at);
        o->GetTransform().SetRotation(engine::Quaternion::Euler(0, 0, 90));
        auto* slot = o->AddComponent<PieceItem>();
        slot->ID = id;
        return slot;
    }
    ActivePiece* Piece(int id, engine::Vector3 at) {
        auto* o = engine::GameObject::Create("Piece");
        o->GetTransform().SetPosition(at);
        o->AddComponent<engine::HitArea>();
        auto* piece = o->AddComponent<ActivePiece>();
        piece->ID = id;
        return piece;
    }
    void Tick(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i)
            level->UpdateLevel(1.0f / 60);
    }
    Level* level = nullptr;
    engine::GameObject* figure = nullptr;
    gametest::RecordingHost host;
    std::vector<bool> results;
};

TEST_F(PiecesLevelTest, TwoSlotsOfOneNumberTakeTheFirstTwoPiecesInChildOrderAndAThirdLoses) {
    // The second slot numbered 3 sits deeper in the tree: descendants count, in child order.
    PieceItem* first = Slot(3, {-1, 2, 0});
    auto* group = engine::GameObject::Create("Group", &figure->GetTransform());
    PieceItem* second = Slot(3, {1, 2, 0}, group);
    Slot(1, {0, 3, 0});
    ActivePiece* a = Piece(3, {0, -2, 0});
    ActivePiece* b = Piece(3, {1, -2, 0});
    ActivePiece* c = Piece(3, {2, -2, 0});
    level->BeginLevel(false);
    EXPECT_EQ(level->TotalPieces(), 3);

    a->OnTouchDown({});
    b->OnTouchDown({});
    EXPECT_EQ(a->Target(), &first->GetTransform());
    EXPECT_EQ(b->Target(), &second->GetTransform());
    EXPECT_EQ(level->FinishPieces(), 2);
    EXPECT_TRUE(results.empty());
    c->OnTouchDown({});
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(PiecesLevelTest, APieceFliesInAQuarterSecondAndTheLastLandingWins) {
    PieceItem* slot = Slot(1, {2, 3, 0});
    Slot(2, {-2, 3, 0});
    ActivePiece* one = Piece(1, {0, -2, 0});
    ActivePiece* two = Piece(2, {1, -2, 0});
    level->BeginLevel(false);

    one->OnTouchDown({});
    EXPECT_TRUE(one->IsFlying());
    // On its way it no longer catches taps.
    engine::Component* area = one->GetGameObject().GetComponent<engine::HitArea>();
    EXPECT_FALSE(area->Enabled());
    Tick(0.1f);
    const engine::Vector3 midway = one->GetTransform().Position();
    EXPECT_GT(midway.y, -2.0f);
    EXPECT_LT(midway.y, 3.0f);
    Tick(0.15f);
    EXPECT_FALSE(one->IsFlying());
    EXPECT_LT(engine::Vector3::Distance(one->GetTransform().Position(), slot->GetTransform().Position()),
              1e-4f);
    EXPECT_NEAR(one->GetTransform().EulerAngles().z, 90.0f, 0.01f);
    // A second tap on a piece that has flown does nothing.
    one->OnTouchDown({});
    EXPECT_EQ(level->FinishPieces(), 1);

    two->OnTouchDown({});
    EXPECT_TRUE(results.empty());  // every slot is taken, but the piece is still in the air
    Tick(0.25f);
    EXPECT_EQ(results, std::vector<bool>{true});
}

TEST(PictureCutTest, CellsCountRowByRowFromTheTopLeft) {
    struct Case {
        int columns, rows, cell;
        engine::Rect region;
    };
    // A 300 x 200 region at (10, 20) of its page: rows count from the top, regions from the bottom.
    const std::vector<Case> cases = {
        {3, 2, 0, {10, 120, 100, 100}},
        {3, 2, 2, {210, 120, 100, 100}},
        {3, 2, 3, {10, 20, 100, 100}},
        {1, 1, 0, {10, 20, 300, 200}},
    };
    for (const Case& c : cases) {
        engine::Sprite sprite;
        sprite.texture = engine::Texture2D::Create(4, 4);
        sprite.region = {10, 20, 300, 200};
        sprite.pivot = {0, 1};
        ASSERT_TRUE(PictureCut::Cut(sprite, c.columns, c.rows, c.cell));
        EXPECT_EQ(sprite.region.x, c.region.x) << c.cell;
        EXPECT_EQ(sprite.region.y, c.region.y) << c.cell;
        EXPECT_EQ(sprite.region.width, c.region.width) << c.cell;
        EXPECT_EQ(sprite.region.height, c.region.height) << c.cell;
        EXPECT_EQ(sprite.pivot, engine::Vector2(0.5f, 0.5f));
    }
    engine::Sprite sprite;
    sprite.texture = engine::Texture2D::Create(4, 4);
    sprite.region = {0, 0, 90, 90};
    EXPECT_FALSE(PictureCut::Cut(sprite, 3, 3, 9));
    EXPECT_FALSE(PictureCut::Cut(sprite, 0, 3, 0));
    EXPECT_EQ(sprite.region.width, 90.0f);
}

}  // namespace
