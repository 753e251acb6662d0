// The editor's view over its scene: zoom presets, tool buttons, saving, test play and an online level.
#include "game/editor/editor_hud.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/physics3d/physics3d.h"
#include "engine/render/renderer.h"
#include "engine/ui/selectable.h"
#include "game/community/level_loader.h"
#include "game/draw/draw_level.h"
#include "game/editor/draw_editor.h"
#include "game/editor/movable_item.h"
#include "game/ui/ui_manager.h"
#include "tests/game/game_fixture.h"

namespace {

using DrawPuzzle3DGame::Editor::DrawEditor;
using DrawPuzzle3DGame::Editor::HUD;
using OstrilonGame::LevelLoader;

// The tests share a scene called "game" with the UI manager and the level store, and Open then
// brings up the editor and its view. The store is where drafts, the active level and the passable
// marks are checked.
class EditorHudTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        SetUpGame(true);
        engine::RegisterPhysics3DComponents();
        engine->AddOwnedModule(engine::Renderer::CreateNull());
        OstrilonGame::GameSystem::Instance().InitEditorItems();
        auto* scene = engine::SceneManager::CreateScene("game");
        ui = engine::GameObject::CreateIn(*scene, "UI")->AddComponent<OstrilonGame::UIManager>();
        store = engine::GameObject::CreateIn(*scene, "Store")->AddComponent<LevelLoader>();
        // Lets the UI manager and the store start before a test opens the editor through them.
        Frames(1);
    }
    /// Opens the editor on a draft and waits until its scene is up.
    HUD* Open(const std::string& draft, HUD::MODE mode = HUD::MODE::EDIT) {
        // ASSERT macros cannot be used in a function that returns a value, so a failure here does
        // not stop the test, and the result may be null.
        EXPECT_TRUE(HUD::OpenEditor(draft, mode));
        EXPECT_TRUE(
            RunUntil([&] { return ui->IsReady() && HUD::Instance() && HUD::Instance()->Editor(); }, 600));
        return HUD::Instance();
    }
    // The name must be in the table filled by SetUp, because the result is dereferenced without a
    // check.
    const DrawPuzzle3DGame::Editor::ItemData& Item(const char* name) {
        return *OstrilonGame::GameSystem::Instance().GetEditorItemData(name);
    }
    OstrilonGame::UIManager* ui = nullptr;
    LevelLoader* store = nullptr;
};

TEST_F(EditorHudTest, ZoomStopsAtTheOuterPresetsButStillCountsAsAChange) {
    HUD* hud = Open("Zoom");
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->ZoomActiveID(), 2);  // a new draft opens at the widest preset
    EXPECT_FALSE(hud->IsChange());
    // Zooming in raises the preset number, and 2 is the last one. The preset stays, but the draft
    // is marked as changed all the same.
    hud->ZoomIn();
    EXPECT_EQ(hud->ZoomActiveID(), 2);
    EXPECT_TRUE(hud->IsChange());
    hud->SetIsChange(false);
    // Two steps lead from 2 over 1 to 0, and the editor's own camera has to follow the view.
    hud->ZoomOut();
    hud->ZoomOut();
    EXPECT_EQ(hud->Editor()->CameraID(), 0);
    hud->SetIsChange(false);
    hud->ZoomOut();
    EXPECT_EQ(hud->ZoomActiveID(), 0);
    EXPECT_TRUE(hud->IsChange());
}

TEST_F(EditorHudTest, APickedItemOpensTheMoveToolAndPressingMoveAgainDoesNothing) {
    HUD* hud = Open("Tools");
    hud->OnEditorItemPressed(Item("PlatformRectangle"));
    DrawEditor* editor = hud->Editor();
    ASSERT_NE(editor->SelectedItem(), nullptr);
    EXPECT_EQ(editor->GetState(), DrawEditor::State::MOVE_ITEM);
    EXPECT_TRUE(hud->IsChange());
    ASSERT_NE(hud->LastEditButton(), nullptr);
    EXPECT_EQ(hud->LastEditButton(), hud->moveButton.Get());
    // The item is moved directly while the move tool is open, so there is a change waiting to be
    // recorded.
    editor->SelectedItem()->GetTransform().SetPosition({1, 1, 0});
    const size_t records = editor->ActionCount();
    hud->OnMoveButtonPressed();  // already the tool: no state change, so no move is recorded yet
    EXPECT_EQ(editor->ActionCount(), records);
    hud->OnRotateButtonPressed();  // another tool: the move is recorded
    EXPECT_EQ(editor->GetState(), DrawEditor::State::ROTATE_ITEM);
    EXPECT_EQ(editor->ActionCount(), records + 1);
    EXPECT_FALSE(hud->moveButton.Get()->IsActive());
    EXPECT_TRUE(hud->rotateButton.Get()->IsActive());
    hud->OnDeleteBtnPressed();
    // Deleting also closes the tool, since nothing is selected any more.
    EXPECT_EQ(editor->GetState(), DrawEditor::State::IDLE);
    EXPECT_EQ(editor->LiveItemCount(), 1);  // the character
    EXPECT_TRUE(hud->undoButton.Get()->GetGameObject().ActiveSelf());
}

TEST_F(EditorHudTest, AFailedSaveKeepsTheChangesAndASavedOneClearsThem) {
    HUD* hud = Open("Saving");
    hud->OnEditorItemPressed(Item("Block"));
    // Closes the move tool that picking the item opened, before the draft is saved.
    hud->OnConfirmButtonPressed();
    store->SetEditLevelName("");  // a draft the store refuses to write
    hud->OnSaveButtonPressed();
    // The mark is cleared only by a save that succeeded, so the player's work still counts as
    // unsaved.
    EXPECT_TRUE(hud->IsChange());
    store->SetEditLevelName("Saving");
    hud->OnSaveButtonPressed();
    EXPECT_FALSE(hud->IsChange());
    EXPECT_EQ(store->GetLevelContent("Saving"), hud->Editor()->GetSaveContent());
}

TEST_F(EditorHudTest, PlayingAChangedDraftSavesItAndALossRestartsTheTest) {
    HUD* hud = Open("Test");
    hud->OnEditorItemPressed(Item("PlatformRectangle"));
    hud->OnConfirmButtonPressed();
    hud->OnPlayButtonPressed();
    // The save happens within the button press, before the test level is up.
    EXPECT_FALSE(hud->IsChange());
    EXPECT_EQ(store->GetLevelContent("Test"), hud->Editor()->GetSaveContent());
    // The test mode and the end of the running process are both awaited, so that the steps below
    // do not fall into the transition.
    ASSERT_TRUE(RunUntil([&] { return hud->IsTesting() && !hud->IsProcessRunning(); }, 600));
    EXPECT_EQ(hud->Editor()->GetState(), DrawEditor::State::TEST_MODE);
    // The test plays the store's active level, so that text has to match the draft in the editor.
    EXPECT_EQ(store->GetActiveLevelContent(), hud->Editor()->GetSaveContent());
    EXPECT_FALSE(hud->generalGroup.Get()->ActiveSelf());

    // The handle shows later that the restart destroyed this level and did not reuse it.
    engine::Handle<DrawPuzzle3DGame::Level> first(hud->TestLevel());
    hud->TriggerLose();
    EXPECT_TRUE(hud->HasResult());
    hud->OnLevelRefresh();  // the stamp's end: the test starts again by itself
    ASSERT_TRUE(RunUntil([&] { return !hud->IsProcessRunning() && hud->IsTesting(); }, 600));
    Frames(1);
    EXPECT_EQ(first.Get(), nullptr);
    EXPECT_FALSE(hud->HasResult());
    // A loss must not mark the draft as passable; the win below does so at once.
    EXPECT_FALSE(store->IsLevelPassable("Test"));

    hud->TriggerWin();
    EXPECT_TRUE(store->IsLevelPassable("Test"));
    hud->OnLevelRefresh();  // a win offers to publish
    ASSERT_TRUE(RunUntil([&] { return hud->SubmitPopup.Get()->ActiveSelf(); }, 60));
    // Declining to publish ends the test and returns to editing, with the general buttons shown
    // again.
    hud->OnCloseSubmitPressed();
    ASSERT_TRUE(RunUntil([&] { return !hud->IsProcessRunning() && !hud->IsTesting(); }, 600));
    EXPECT_EQ(hud->Editor()->GetState(), DrawEditor::State::IDLE);
    EXPECT_TRUE(hud->generalGroup.Get()->ActiveSelf());
}

TEST_F(EditorHudTest, AnOnlineLevelNeverShowsSaveAndIsNeverSavedLocally) {
    // The draft opened next has the same name as this active online level, so the editor takes the
    // text given here: the bomb and the character make two items.
    store->SetActiveOnlineLevel("ugc-7", "Theirs", "1\n0 2 0\nBomb 1 1 0 0 0 0\n", "Ana");
    HUD* hud = Open("Theirs");
    EXPECT_FALSE(hud->saveButton.Get()->GetGameObject().ActiveSelf());
    EXPECT_EQ(hud->Editor()->LiveItemCount(), 2);  // the active level's text was opened
    hud->OnEditorItemPressed(Item("Bomb"));
    hud->OnConfirmButtonPressed();
    // The refusal comes from the editor's own save, so hiding the button is not the only thing
    // that keeps the level out of the local store.
    EXPECT_FALSE(hud->Editor()->SaveData());
    EXPECT_FALSE(store->IsLevelExists("Theirs"));
}

}  // namespace
