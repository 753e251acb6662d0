// The level editor on its own scene: item sizes and deletion marks, the level text written and read back,
// the undo history, and the tool state machine driven by scripted touches.
#include "game/editor/draw_editor.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/input/scripted_input.h"
#include "engine/physics3d/physics3d.h"
#include "engine/physics3d/shape_colliders.h"
#include "engine/render/renderer.h"
#include "game/editor/group_camera.h"
#include "game/editor/movable_item.h"
#include "tests/game/game_fixture.h"

namespace {

using DrawPuzzle3DGame::Editor::DrawEditor;
using DrawPuzzle3DGame::Editor::MovableItem;
using DrawPuzzle3DGame::Editor::MultipleItem;
using DrawPuzzle3DGame::Editor::Portal;
using engine::InputPoint;
using engine::Vector3;
using State = DrawEditor::State;

// Every test starts on a freshly loaded editor scene that holds only the character, with an empty
// history and camera preset 1. Items come from Spawn or MakePortal, and touches go through the
// scripted input in world coordinates on the plane z = 0.
class DrawEditorTest : public gametest::GameFixture {
protected:
    void SetUp() override {
        SetUpGame(true);
        engine::RegisterPhysics3DComponents();
        engine->AddOwnedModule(engine::Renderer::CreateNull());
        // Spawn looks items up by name in this table, so it has to be filled before a test asks
        // for one.
        OstrilonGame::GameSystem::Instance().InitEditorItems();
        engine::SceneManager::LoadSceneAsync("DrawEditor");
        ASSERT_TRUE(
            RunUntil([] { return engine::SceneManager::GetSceneByName("DrawEditor") != nullptr; }, 10));
        editor = engine::SceneManager::FindObjectOfType<DrawEditor>(false);
        ASSERT_NE(editor, nullptr);
        Frames(2);
        // The preset number is the first line of the level text, which is why most texts expected
        // below begin with 1.
        editor->SetCameraID(1);
    }
    // Gives null for a name without item data. With record set to false the spawn leaves no undo
    // record, so a test can count its own records from zero.
    MovableItem* Spawn(const std::string& name, bool record = true) {
        const auto* data = OstrilonGame::GameSystem::Instance().GetEditorItemData(name);
        if (!data) return nullptr;
        return editor->SpawnItem(data->editTemplatePath, data->category, name, record);
    }
    /// A two-part portal made in code (its editor template comes with the portal item).
    Portal* MakePortal() {
        engine::GameObject* root =
            engine::GameObject::Create("Portal", &editor->platformParent.Get()->GetTransform());
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* part =
                engine::GameObject::Create("Part" + std::to_string(i), &root->GetTransform());
            part->GetTransform().SetLocalPosition({i == 0 ? -2.0f : 2.0f, 1, 0});
            // The colliders go on the root, one for each part, so a ray that hits either part
            // reports the object that carries the Portal component.
            root->AddComponent<engine::BoxCollider>();
        }
        auto* portal = root->AddComponent<Portal>();
        for (size_t i = 0; i < 2; ++i)
            portal->multipleItems.emplace_back(&root->GetTransform().GetChild(i)->GetGameObject());
        // The boxes are fitted to the parts in multipleItems, so this has to follow the loop that
        // fills the list.
        portal->UpdateBoxColliders();
        // AddItem makes the portal known to the editor without writing an undo record, unlike a
        // recorded Spawn.
        editor->AddItem(portal);
        return portal;
    }
    // Returns only when the script has played out and two more frames have passed, so the checks
    // after it see the editor's finished reaction.
    void Tap(float x, float y) {
        engine::Input::Script()->Tap(InputPoint::AtWorld({x, y, 0}));
        RunUntil([] { return !engine::Input::Script()->Busy(); }, 120);
        Frames(2);
    }
    // The points are finger positions, not item positions: an item dragged by its move handle ends
    // half a unit above the last point.
    void Drag(std::vector<engine::Vector2> points) {
        std::vector<InputPoint> path;
        for (auto p : points)
            path.push_back(InputPoint::AtWorld({p.x, p.y, 0}));
        engine::Input::Script()->Drag(std::move(path), 0.4f);
        RunUntil([] { return !engine::Input::Script()->Busy(); }, 240);
        Frames(2);
    }
    DrawEditor* editor = nullptr;
};

TEST_F(DrawEditorTest, SizesClampIntoEachItemsLimits) {
    struct Case {
        const char* item;
        bool horizontal;
        float written, expected;
    };
    // Each row writes one size to a new item. Values outside the limits land on the nearest one,
    // as a Fan height of 0 becomes 2 and 12 becomes 10, while 3.5 for Bouncing is within its
    // limits and stays exact.
    const Case cases[] = {
        {"PlatformRectangle", true, 0, 0.5f},
        {"PlatformRectangle", false, 9, 5},
        {"Block", true, 0, 1},
        {"Block", false, 0.2f, 1},
        {"Fan", false, 0, 2},
        {"Fan", false, 12, 10},
        {"Bouncing", true, 3.5f, 3.5f},
        {"PlatformSwing", true, 9, 4},
        {"PlatformSwing", true, 0, 0.5f},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, since all rows share the same two checks.
        SCOPED_TRACE(std::string(c.item) + (c.horizontal ? " width " : " height ") +
                     std::to_string(c.written));
        MovableItem* item = Spawn(c.item, false);
        ASSERT_NE(item, nullptr);
        if (c.horizontal) {
            item->SetHorizontalScale(c.written);
            EXPECT_FLOAT_EQ(item->HorizontalScale(), c.expected);
        } else {
            item->SetVerticalScale(c.written);
            EXPECT_FLOAT_EQ(item->VerticalScale(), c.expected);
        }
    }
}

TEST_F(DrawEditorTest, PlatformSizesMoveTheSelectableBoxAndAFanIgnoresItsOwnHeight) {
    MovableItem* plank = Spawn("PlatformRectangle", false);
    plank->SetHorizontalScale(3);
    const auto* box = plank->GetComponent<engine::BoxCollider>();
    EXPECT_FLOAT_EQ(box->Size().x, 3);
    EXPECT_FLOAT_EQ(box->Size().y, 0.5f);

    MovableItem* fan = Spawn("Fan", false);
    auto* fanBox = fan->GetComponent<engine::BoxCollider>();
    fanBox->SetSize({1.3f, 7, 1.2f});  // a collider out of step shows whether the write touched it
    // Writing the height the fan already has must leave the collider alone, so the odd 7 set above
    // survives.
    fan->SetVerticalScale(fan->VerticalScale());
    EXPECT_FLOAT_EQ(fanBox->Size().y, 7);
    // The box takes half the wind height and is centred at half its own: a height of 6 gives size
    // 3 and centre 1.5, so its lower edge stays at 0.
    fan->SetVerticalScale(6);
    EXPECT_FLOAT_EQ(fanBox->Size().y, 3);
    EXPECT_FLOAT_EQ(fanBox->Center().y, 1.5f);
    // Only the wind height is a size: the fan's width is a stored number that changes nothing.
    fan->SetHorizontalScale(4);
    EXPECT_FLOAT_EQ(fanBox->Size().x, 1.3f);
    EXPECT_FALSE(fan->ResizeHorizontal());
    EXPECT_TRUE(fan->ResizeVerticle());
}

TEST_F(DrawEditorTest, FunctionBitsFollowTheItemKinds) {
    // In binary these are 11111, 11010, 00010 and 01110, so the bit of value 2 is the one that all
    // four kinds share.
    EXPECT_EQ(Spawn("PlatformRectangle")->FunctionBit(), 31);
    EXPECT_EQ(Spawn("Bomb")->FunctionBit(), 26);
    EXPECT_EQ(editor->character.Get()->GetComponent<MovableItem>()->FunctionBit(), 2);
    EXPECT_EQ(MakePortal()->FunctionBit(), 14);
}

TEST_F(DrawEditorTest, WritesPlatformsFirstSkipsDeletedItemsAndReadsBackTheSameText) {
    // The bomb is spawned first but expected last in the text, which shows that the writer orders
    // by kind and not by age.
    Spawn("Bomb")->GetTransform().SetPosition({4, 0, 0});
    MovableItem* plank = Spawn("PlatformRectangle");
    plank->GetTransform().SetPosition({1.5f, -1, 0});
    plank->SetHorizontalScale(3);
    plank->GetTransform().SetLocalEulerAngles({0, 0, -30});
    Spawn("Fan")->GetTransform().SetPosition({-3, -4, 0});
    MovableItem* gone = Spawn("Block");
    // The mark alone keeps the block out of the text; the object itself still exists.
    gone->SetMarkDelete(true);
    editor->character.Get()->GetTransform().SetPosition({-2, 0.5f, 0});

    const std::string text = editor->GetSaveContent();
    // The camera preset comes first, then the character's position, then one line per item: name,
    // position, its sizes if it has any, and angles. The plank has width 3 and height 0.5, the fan
    // only its height 4, and the bomb no size. The angle set as -30 is written as 330.
    EXPECT_EQ(text,
              "1\n-2 0.5 0\n"
              "PlatformRectangle 1.5 -1 0 3 0.5 0 0 330\n"
              "Fan -3 -4 0 4 0 0 0\n"
              "Bomb 4 0 0 0 0 0\n");

    // A fresh editor scene reads it back into the same text.
    engine::SceneManager::UnloadSceneAsync("DrawEditor");
    // The old scene has the same name as the one loaded next, so it must be gone before the wait
    // below looks a scene up by that name.
    Frames(3);
    engine::SceneManager::LoadSceneAsync("DrawEditor");
    ASSERT_TRUE(RunUntil([] { return engine::SceneManager::GetSceneByName("DrawEditor") != nullptr; }, 10));
    // The earlier pointer belonged to the unloaded scene, so the editor has to be looked up again.
    editor = engine::SceneManager::FindObjectOfType<DrawEditor>(false);
    ASSERT_NE(editor, nullptr);
    editor->LoadContent(text);
    EXPECT_EQ(editor->GetSaveContent(), text);
    EXPECT_FALSE(editor->HasUndoAction());  // reading a draft records nothing
}

TEST_F(DrawEditorTest, APortalWritesEveryPartsPositionThenEveryPartsAnglesAndReadsBack) {
    auto* portal = dynamic_cast<Portal*>(Spawn("Portal"));
    ASSERT_NE(portal, nullptr);
    ASSERT_EQ(portal->ItemCount(), 2);
    // Only the second part is changed, so a mix-up of parts, or of positions and angles, would
    // show in the text.
    portal->GetItemAt(1)->SetPosition({3, 1, 0});
    portal->GetItemAt(1)->SetLocalEulerAngles({0, 0, 90});
    // The parts were moved directly, so the boxes on the root have to be fitted to them again.
    portal->UpdateBoxColliders();
    const std::string text = editor->GetSaveContent();
    // After the name come both positions, -2 0 0 and 3 1 0, then both sets of angles, 0 0 0 and 0
    // 0 90.
    EXPECT_EQ(text, "1\n0 2 0\nPortal -2 0 0 3 1 0 0 0 0 0 0 90\n");

    editor->SelectItem(portal, false);
    // The deleted portal no longer counts in the text, so the comparison after loading sees just
    // the one that was read back.
    editor->DeleteSelectedItem();
    editor->LoadContent(text);
    EXPECT_EQ(editor->GetSaveContent(), text);
    // Each part stays selectable where it stands.
    engine::RaycastHit hit;
    // The ray starts in front of the second part at (3, 1) and runs along z, so it hits only if
    // loading has also placed that part's box.
    ASSERT_TRUE(engine::Physics3D::Raycast(engine::Ray({3, 1, -5}, {0, 0, 1}), hit, 20));
    EXPECT_NE(hit.gameObject->GetComponent<Portal>(), nullptr);
}

TEST_F(DrawEditorTest, ReadingSkipsUnknownAndShortRecordsAndKeepsTheRest) {
    gametest::LogCapture log;
    // Spaceship has no item data and the PlatformSquare line stops after four numbers, so both are
    // dropped. The blank line does not end the reading either, and the bomb after it is kept.
    editor->LoadContent(
        "x\n"
        "1 2 3\n"
        "Spaceship 0 0 0 0 0 0\n"
        "PlatformSquare 1 1 0 2\n"
        "\n"
        "Bomb 2 2 0 0 0 0\n");
    EXPECT_EQ(editor->CameraID(), 0);  // a first line that is not a number picks preset 0
    EXPECT_EQ(editor->GetSaveContent(), "0\n1 2 3\nBomb 2 2 0 0 0 0\n");
    EXPECT_EQ(editor->LiveItemCount(), 2);  // the character and the bomb
}

TEST_F(DrawEditorTest, ANewChangeAfterUndoCutsTheRedoTailAndDestroysHiddenItems) {
    MovableItem* plank = Spawn("PlatformRectangle");
    // The handle turns null once the bomb is destroyed, which a raw pointer could not show.
    engine::Handle<MovableItem> bomb(Spawn("Bomb"));
    editor->SelectItem(bomb.Get(), false);
    editor->DeleteSelectedItem();
    // Deleting only hides the item, so that undo can bring the same object back.
    EXPECT_FALSE(bomb.Get()->GetGameObject().ActiveSelf());
    editor->UndoAction();  // the delete: the bomb is back
    EXPECT_TRUE(bomb.Get()->GetGameObject().ActiveSelf());
    editor->RedoAction();
    editor->UndoAction();
    editor->UndoAction();  // the bomb's spawn: hidden again
    // The records are the plank's spawn (0), the bomb's spawn (1) and its delete (2). After the
    // undo, redo and two undos only record 0 is still applied.
    ASSERT_EQ(editor->LastActionID(), 0);
    EXPECT_TRUE(editor->HasRedoAction());
    EXPECT_TRUE(bomb.Get()->MarkDelete());

    // The vector is the position before the change; the new one is read from the plank itself.
    // Records 1 and 2 are cut and this move becomes record 1, so two remain.
    editor->AddSingleMoveAction(plank, {9, 9, 9});  // a new change
    EXPECT_FALSE(editor->HasRedoAction());
    EXPECT_EQ(editor->ActionCount(), 2u);
    // The destruction takes effect in the course of a frame, so the handle is checked only after
    // one has run.
    Frames(1);
    EXPECT_EQ(bomb.Get(), nullptr);  // destroyed for good: its spawn cannot come back
    // The character and the plank are left.
    EXPECT_EQ(editor->Items().size(), 2u);
}

TEST_F(DrawEditorTest, CuttingTheTailDestroysItemsWhoseDeleteIsStillUndoable) {
    MovableItem* plank = Spawn("PlatformRectangle");
    engine::Handle<MovableItem> block(Spawn("Block"));
    editor->SelectItem(block.Get(), false);
    editor->DeleteSelectedItem();
    // This is record 3, after the two spawns and the block's delete.
    editor->AddSingleMoveAction(plank, {1, 1, 1});
    editor->UndoAction();                           // the move
    // Cutting the tail destroys every item hidden at that moment, even though the block's delete,
    // record 2, stays in the history before the cut.
    editor->AddSingleMoveAction(plank, {2, 2, 2});  // cuts the move; the deleted block goes with it
    Frames(1);
    EXPECT_EQ(block.Get(), nullptr);
    editor->UndoAction();  // the new move
    editor->UndoAction();  // the delete: no item any more, nothing happens
    // Undoing the new move puts the plank at its recorded earlier position, 2 2 2. Undoing the
    // delete then changes nothing, and no block appears in the text.
    EXPECT_EQ(editor->GetSaveContent(), "1\n0 2 0\nPlatformRectangle 2 2 2 2 0.5 0 0 0\n");
}

TEST_F(DrawEditorTest, UndoAndRedoRestoreValuesInTheLevelTextsNumberForm) {
    editor->UndoAction();  // an empty history: nothing to step back to
    // -1 means that no record is applied, since the first record has number 0.
    EXPECT_EQ(editor->LastActionID(), -1);
    EXPECT_FALSE(editor->HasRedoAction());
    MovableItem* plank = Spawn("PlatformRectangle", false);
    plank->GetTransform().SetPosition({0.1f, 0.2f, 0});
    const Vector3 before = plank->GetTransform().Position();
    plank->GetTransform().SetPosition({1.0f / 3.0f, -2, 0});
    // The record takes the old position from the caller and the new one from the item, so the item
    // has to be moved before this call.
    editor->AddSingleMoveAction(plank, before);
    plank->GetTransform().SetLocalEulerAngles({0, 0, 45});
    editor->AddSingleRotateItem(plank, {0, 0, 0});
    editor->UndoAction();
    editor->UndoAction();
    // Compared exactly: 0.1 survives the trip through the text form unchanged, while one third
    // below comes back rounded.
    EXPECT_EQ(plank->GetTransform().Position().x, 0.1f);
    EXPECT_NEAR(plank->GetTransform().LocalEulerAngles().z, 0, 1e-4);
    editor->RedoAction();
    // Seven significant digits, as the level text would hold it.
    EXPECT_EQ(plank->GetTransform().Position().x, 0.3333333f);
    editor->RedoAction();
    editor->RedoAction();  // at the newest record: nothing more
    EXPECT_NEAR(plank->GetTransform().LocalEulerAngles().z, 45, 1e-3);
    EXPECT_EQ(editor->LastActionID(), 1);
}

TEST_F(DrawEditorTest, ResizingOnlyVerticallyUndoesToThePreviousHeight) {
    MovableItem* fan = Spawn("Fan", false);
    const float h = fan->HorizontalScale(), v = fan->VerticalScale();
    fan->SetVerticalScale(7);
    // The old sizes are passed with the height first and the width second. The width has not
    // changed here, and the height alone is enough for a record.
    editor->AddScaleAction(fan, v, h);
    ASSERT_TRUE(editor->HasUndoAction());
    editor->UndoAction();
    EXPECT_FLOAT_EQ(fan->VerticalScale(), 4);
    editor->AddScaleAction(fan, fan->VerticalScale(), fan->HorizontalScale());  // unchanged: no record
    EXPECT_FALSE(editor->HasUndoAction());
}

TEST_F(DrawEditorTest, AMultiPartItemRecordsAMoveEvenWhenItStaysPut) {
    Portal* portal = MakePortal();
    editor->SelectItem(portal, false);
    editor->ActiveMoveMode();
    // Nothing has moved, yet the portal gets a record. The bomb below goes through the same steps
    // and gets none, because a single item is compared with where it started.
    editor->ConfirmChanged();
    EXPECT_EQ(editor->ActionCount(), 1u);

    MovableItem* bomb = Spawn("Bomb", false);
    editor->SelectItem(bomb, false);
    editor->ActiveMoveMode();
    editor->ConfirmChanged();
    EXPECT_EQ(editor->ActionCount(), 1u);
}

TEST_F(DrawEditorTest, TapsSelectMoveAndDeselectLikeAFinger) {
    MovableItem* plank = Spawn("PlatformRectangle");
    Tap(0, 0);
    EXPECT_EQ(editor->SelectedItem(), plank);
    EXPECT_EQ(editor->GetState(), State::MOVE_ITEM);
    EXPECT_TRUE(plank->IsSelected());
    // The move handle sits half a unit below the item; the item follows half a unit above the finger.
    Drag({{0, -0.5f}, {1, -1}, {2, -2.5f}});
    // The finger ends at (2, -2.5), and half a unit above that is (2, -2).
    EXPECT_NEAR(plank->GetTransform().Position().x, 2, 0.02);
    EXPECT_NEAR(plank->GetTransform().Position().y, -2, 0.02);
    EXPECT_EQ(plank->GetTransform().Position().z, 0);
    // Counted after the drag, so the increase by one below shows that the record is written when
    // the tool closes and not during the drag.
    const size_t before = editor->ActionCount();
    Tap(3, 4);  // empty space: the move is recorded once, the tool closes
    EXPECT_EQ(editor->SelectedItem(), nullptr);
    EXPECT_EQ(editor->GetState(), State::IDLE);
    EXPECT_EQ(editor->ActionCount(), before + 1);
    EXPECT_FALSE(plank->IsSelected());
    editor->UndoAction();
    EXPECT_NEAR(plank->GetTransform().Position().x, 0, 1e-5);
}

TEST_F(DrawEditorTest, TheRotationToolMovesOnOrFallsBackToMoving) {
    MovableItem* plank = Spawn("PlatformRectangle");
    MovableItem* other = Spawn("PlatformSquare");
    other->GetTransform().SetPosition({3, 3, 0});
    MovableItem* bomb = Spawn("Bomb");
    bomb->GetTransform().SetPosition({-3, -3, 0});
    editor->SelectItem(plank, false);
    editor->ActiveRotateMode();
    // The turn is made after the tool opens, so the tool's starting angle is 0 and the 20 degrees
    // count as a change.
    plank->GetTransform().SetLocalEulerAngles({0, 0, 20});  // as a rotation drag would leave it
    const size_t before = editor->ActionCount();
    // The square can turn as well, so the tool stays open and passes to it, after recording what
    // was done to the plank.
    Tap(3, 3);
    EXPECT_EQ(editor->GetState(), State::ROTATE_ITEM);
    EXPECT_EQ(editor->SelectedItem(), other);
    EXPECT_EQ(editor->ActionCount(), before + 1);  // the first plank's turn

    other->GetTransform().SetLocalEulerAngles({0, 0, 45});
    Tap(-3, -3);  // the bomb cannot turn: the move tool opens, the square's turn is recorded
    EXPECT_EQ(editor->GetState(), State::MOVE_ITEM);
    EXPECT_EQ(editor->SelectedItem(), bomb);
    EXPECT_EQ(editor->ActionCount(), before + 2);
    // The newest record must belong to the square, although the bomb was already selected when the
    // tool changed.
    editor->UndoAction();
    EXPECT_NEAR(other->GetTransform().LocalEulerAngles().z, 0, 1e-4);
    EXPECT_NEAR(bomb->GetTransform().LocalEulerAngles().z, 0, 1e-4);
}

TEST_F(DrawEditorTest, DraggingAResizeHandleToTheCentreGivesTheSmallestSize) {
    MovableItem* plank = Spawn("PlatformRectangle");
    editor->SelectItem(plank, false);
    editor->ActiveScaleMode();
    // Gives the editor a frame to put the handles in place before the finger goes for one.
    Frames(1);
    // The plank starts 2 wide, so its right edge is at x = 1. Ending at 2.2 from the centre gives
    // a width of 4.4.
    Drag({{1, 0}, {1.6f, 0}, {2.2f, 0}});  // the right handle: twice the distance from the centre
    EXPECT_NEAR(plank->HorizontalScale(), 4.4f, 0.02);
    // Twice 0.01 would be 0.02, which is raised to the smallest width, 0.5.
    Drag({{2.2f, 0}, {1, 0}, {0.01f, 0}});  // and to the centre
    EXPECT_FLOAT_EQ(plank->HorizontalScale(), 0.5f);
    // Both drags are confirmed together as one record, so a single undo returns to the width of 2
    // from before the first.
    editor->ConfirmChanged();
    editor->UndoAction();
    EXPECT_FLOAT_EQ(plank->HorizontalScale(), 2);
}

TEST_F(DrawEditorTest, ACloneLiesOnItsSourceAndUndoesAsASpawn) {
    MovableItem* plank = Spawn("PlatformRectangle");
    plank->GetTransform().SetPosition({1, 2, 0});
    editor->SelectItem(plank, false);
    editor->CloneSelectedItem();
    // The selection stays on the source and does not jump to the copy lying on top of it.
    EXPECT_EQ(editor->SelectedItem(), plank);
    EXPECT_TRUE(plank->IsSelected());
    EXPECT_EQ(editor->GetSaveContent(),
              "1\n0 2 0\nPlatformRectangle 1 2 0 2 0.5 0 0 0\nPlatformRectangle 1 2 0 2 0.5 0 0 0\n");
    // One step removes the copy alone; the plank's own spawn is an earlier record.
    editor->UndoAction();
    EXPECT_EQ(editor->GetSaveContent(), "1\n0 2 0\nPlatformRectangle 1 2 0 2 0.5 0 0 0\n");
}

TEST_F(DrawEditorTest, CameraPresetsOutsideTheTableAreIgnoredAndHandlesKeepTheirScreenSize) {
    // The result tells whether the preset changed, so the current one gives false just like a
    // number outside 0 to 2.
    EXPECT_FALSE(editor->SetCameraID(1));  // already current
    EXPECT_FALSE(editor->SetCameraID(-1));
    EXPECT_FALSE(editor->SetCameraID(3));
    EXPECT_TRUE(editor->SetCameraID(2));
    EXPECT_FLOAT_EQ(editor->mainCamera.Get()->ZoomSize(), 7.5f);
    // The handles grow with the view: at a zoom size of 7.5 they are scaled by 1.5, so they look
    // as large as at the other presets.
    EXPECT_FLOAT_EQ(editor->moveItems[0].Get()->GetTransform().LocalScale().x, 1.5f);
}

TEST_F(DrawEditorTest, SelectionGlowsAndDeletionHidesFromTouches) {
    MovableItem* plank = Spawn("PlatformRectangle");
    const int ghost = engine::Layers::NameToLayer("Ghost");
    editor->SelectItem(plank, false);
    // Every renderer of the item changes layer while it is selected, and each must leave that
    // layer again on deletion.
    for (auto* r : plank->Renderers())
        EXPECT_EQ(r->GetGameObject().Layer(), ghost);
    EXPECT_GT(editor->mainCamera.Get()->outlineCamera.Get()->HaloCount(), 0u);
    editor->DeleteSelectedItem();
    for (auto* r : plank->Renderers())
        EXPECT_NE(r->GetGameObject().Layer(), ghost);
    Tap(0, 0);  // nothing there any more
    EXPECT_EQ(editor->SelectedItem(), nullptr);
    // Undo must make the item touchable again as well as visible, which the second tap proves.
    editor->UndoAction();
    Tap(0, 0);
    EXPECT_EQ(editor->SelectedItem(), plank);
}

}  // namespace
