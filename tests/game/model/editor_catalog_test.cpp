// The draw puzzles' item catalogue read from its two data files.
#include "game/model/editor_catalog.h"

#include "tests/game/game_fixture.h"

namespace {

using OstrilonGame::GameSystem;

class EditorCatalogTest : public gametest::GameFixture {};

TEST_F(EditorCatalogTest, ReadsTabsAndItemsInFileOrder) {
    WriteAsset("Data/editor_catalogs",
               "{platforms}\ntext = TAB_P\niconPath = UI/p\n{actors}\ntext = TAB_A\n");
    WriteAsset(
        "Data/editor_items",
        "{Wide}\niconPath = I/w\neditTemplatePath = E/w\nplayTemplatePath = P/w\ncategory = platforms\n"
        "cost = 5\nrecordFields = 9\n"
        "{football}\ncategory = actors\ncost = cheap\n"
        "{Tall}\ncategory = platforms\ncost = -2\n");
    gametest::LogCapture log;
    GameSystem& system = GameSystem::Instance();
    EXPECT_EQ(system.EditorCatalogsCount(), 0);
    EXPECT_EQ(system.GetEditorCatalogData(0), nullptr);
    system.InitEditorItems();

    ASSERT_EQ(system.EditorCatalogsCount(), 2);
    EXPECT_EQ(system.GetEditorCatalogData(0)->name, "platforms");
    EXPECT_EQ(system.GetEditorCatalogData(0)->text_id, "TAB_P");
    EXPECT_EQ(system.GetEditorCatalogData(1)->iconPath, "");
    EXPECT_EQ(system.GetEditorCatalogData("actors"), system.GetEditorCatalogData(1));
    EXPECT_EQ(system.GetEditorCatalogData(2), nullptr);
    EXPECT_EQ(system.GetEditorCatalogData(-1), nullptr);
    EXPECT_EQ(system.GetEditorCatalogData("none"), nullptr);

    const auto* platforms = system.GetEditorItemList("platforms");
    ASSERT_NE(platforms, nullptr);
    ASSERT_EQ(platforms->size(), 2u);
    EXPECT_EQ((*platforms)[0].name, "Wide");
    EXPECT_EQ((*platforms)[1].name, "Tall");
    EXPECT_EQ((*platforms)[1].cost, -2);
    const auto* wide = system.GetEditorItemData("Wide");
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->playTemplatePath, "P/w");
    EXPECT_EQ(wide->editTemplatePath, "E/w");
    EXPECT_EQ(wide->iconPath, "I/w");
    EXPECT_EQ(wide->cost, 5);
    EXPECT_EQ(wide->recordFields, 9);
    // A cost that is not an integer is logged and counts as 0.
    ASSERT_NE(system.GetEditorItemData("football"), nullptr);
    EXPECT_EQ(system.GetEditorItemData("football")->cost, 0);
    EXPECT_TRUE(log.Has(engine::LogLevel::ERROR, "[Load Data]", "cheap"));
    EXPECT_EQ(system.GetEditorItemData("Football"), nullptr);
    EXPECT_EQ(system.GetEditorItemList("hazards"), nullptr);
}

TEST_F(EditorCatalogTest, MissingFileLeavesTheCatalogueEmpty) {
    WriteAsset("Data/editor_catalogs", "{platforms}\n");
    gametest::LogCapture log;
    GameSystem::Instance().InitEditorItems();
    EXPECT_EQ(GameSystem::Instance().EditorCatalogsCount(), 0);
    EXPECT_TRUE(log.Has(engine::LogLevel::ERROR, "[Load Data]", "Data/editor_items"));
}

class ShippedCatalogTest : public gametest::GameFixture {
protected:
    void SetUp() override { SetUpGame(true); }
};

TEST_F(ShippedCatalogTest, HoldsTheThrowerAndKeepsMultiPartItemsWithPlatforms) {
    GameSystem& system = GameSystem::Instance();
    system.InitEditorItems();
    ASSERT_GT(system.EditorCatalogsCount(), 0);
    const auto* football = system.GetEditorItemData("football");
    ASSERT_NE(football, nullptr);
    EXPECT_EQ(football->recordFields, 7);
    for (const auto& [category, items] : system.EditorItems().editorCatalogItems) {
        EXPECT_NE(system.GetEditorCatalogData(category), nullptr) << category;
        for (const auto& item : items) {
            EXPECT_GE(item.recordFields, 7) << item.name;
            // Only children of the platform parent are written in the multi-part form.
            if (item.recordFields > 9) {
                EXPECT_EQ(category, "platforms") << item.name;
            }
        }
    }
}

}  // namespace
