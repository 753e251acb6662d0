// DrawEditor's undo history: records of moves, turns, sizes, spawns and deletions, values kept as texts
// in the level text's number form so that undo and redo restore exactly what the builder saw.
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "formats/level_text.h"
#include "game/editor/draw_editor.h"
#include "game/editor/editor_hud.h"
#include "game/editor/movable_item.h"

namespace DrawPuzzle3DGame::Editor {

namespace {

// Keeps the undo history as a list of records with a cursor, lastActionID, on the newest record
// still in effect, or -1 when there is none. The Add methods capture an item's old and new state
// as texts and hand the record to AddAction, which drops the undone records beyond the cursor
// before it appends. UndoAction and RedoAction move the cursor by one and let the record write its
// text back to the item through the split and apply helpers. Deletion is a mark on the item, so a
// record can lift it again until ClearDeleteItems destroys the item.
std::vector<std::string_view> SplitValue(std::string_view text) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = text.find(DrawEditor::ActionData::SPLIT_CHAR, start);
        out.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return out;
}

// A field that is absent or does not parse reads as 0, so a text with fields 1 and 2 alone gives
// the vector (1, 2, 0).
float Field(const std::vector<std::string_view>& fields, size_t i) {
    if (i >= fields.size()) return 0;
    return static_cast<float>(formats::ParseLevelNumber(fields[i]).value_or(0.0));
}

// Gives nullptr for a null item, for one of another type and for a MultipleItem that answers false
// to IsMultipleItems. The last kind is then handled as a single item through its own transform.
MultipleItem* AsMultiple(MovableItem* item) {
    auto* multi = dynamic_cast<MultipleItem*>(item);
    return multi && multi->IsMultipleItems() ? multi : nullptr;
}

// Sets world positions (move) or local angles (turn) from a value text; part i reads fields 3i..3i+2.
void ApplyPlacement(MovableItem* item, const std::string& text, bool angles) {
    if (!item) return;
    const auto fields = SplitValue(text);
    auto apply = [&](engine::Transform& t, size_t at) {
        const engine::Vector3 v{Field(fields, at), Field(fields, at + 1), Field(fields, at + 2)};
        if (angles)
            t.SetLocalEulerAngles(v);
        else
            t.SetPosition(v);
    };
    if (MultipleItem* multi = AsMultiple(item)) {
        // With two parts and the fields 1 2 3 4 5 6, part 0 gets (1, 2, 3) and part 1 starts at
        // field 3 and gets (4, 5, 6). A null part is passed over but keeps its three fields, so
        // later parts do not shift.
        for (int i = 0; i < multi->ItemCount(); ++i)
            if (engine::Transform* part = multi->GetItemAt(i)) apply(*part, 3 * static_cast<size_t>(i));
        multi->UpdateBoxColliders();
    } else {
        apply(item->GetTransform(), 0);
    }
}

// Field 0 is the horizontal size and field 1 the vertical one, even for an item that has just one
// of them. A field that does not parse leaves that size as it is, where Field would have turned it
// into 0.
void ApplySizes(MovableItem* item, const std::string& text) {
    if (!item || text.empty()) return;
    const auto fields = SplitValue(text);
    if (item->ResizeHorizontal() && !fields.empty())
        if (auto v = formats::ParseLevelNumber(fields[0])) item->SetHorizontalScale(static_cast<float>(*v));
    if (item->ResizeVerticle() && fields.size() > 1)
        if (auto v = formats::ParseLevelNumber(fields[1])) item->SetVerticalScale(static_cast<float>(*v));
}

// Joins one vector for each part in the layout ApplyPlacement reads back. A null part is written
// as a zero vector, because leaving it out would shift the fields of the parts after it.
template <typename Get>
std::string PartsText(MultipleItem* multi, Get get) {
    std::string out;
    for (int i = 0; i < multi->ItemCount(); ++i) {
        const engine::Transform* part = multi->GetItemAt(i);
        // The separator goes between vectors and not at the ends: SplitValue keeps empty fields,
        // so a leading one would move the values along by one.
        if (!out.empty()) out += DrawEditor::ActionData::SPLIT_CHAR;
        out += VectorText(part ? get(*part) : engine::Vector3{});
    }
    return out;
}

}  // namespace

// The level text uses this form too. The space between the numbers has to stay equal to
// SPLIT_CHAR, or the history could not split its own values again.
std::string VectorText(const engine::Vector3& v) {
    return formats::FormatLevelNumber(v.x) + ' ' + formats::FormatLevelNumber(v.y) + ' ' +
           formats::FormatLevelNumber(v.z);
}

class DrawEditor::MoveAction : public ActionData {
public:
    void RedoAction() override { ApplyPlacement(linkItem.Get(), actionValue, false); }
    void UndoAction() override {
        // An empty text would still split into one field, and the missing y and z would read as 0;
        // the test leaves the item where it is instead.
        if (!undoActionValue.empty()) ApplyPlacement(linkItem.Get(), undoActionValue, false);
    }
};

// Angles are local, while MoveAction stores world positions; the flag passed to ApplyPlacement
// must agree with what the Add method captured.
class DrawEditor::RotateAction : public ActionData {
public:
    void RedoAction() override {
        if (!actionValue.empty()) ApplyPlacement(linkItem.Get(), actionValue, true);
    }
    void UndoAction() override {
        if (!undoActionValue.empty()) ApplyPlacement(linkItem.Get(), undoActionValue, true);
    }
};

class DrawEditor::ScaleAction : public ActionData {
public:
    void RedoAction() override { ApplySizes(linkItem.Get(), actionValue); }
    void UndoAction() override { ApplySizes(linkItem.Get(), undoActionValue); }
};

// Undoing a spawn marks the item deleted and keeps the object, so redo can bring the same item
// back and later records that link to it still find it.
class DrawEditor::SpawnAction : public ActionData {
public:
    void RedoAction() override {
        if (MovableItem* item = linkItem.Get(); item && item->MarkDelete()) item->SetMarkDelete(false);
    }
    void UndoAction() override {
        if (MovableItem* item = linkItem.Get(); item && !item->MarkDelete()) item->SetMarkDelete(true);
    }
};

// The mirror image of SpawnAction: redo sets the mark and undo lifts it. Neither needs a value
// text, since the mark on the item is the whole state.
class DrawEditor::DeleteAction : public ActionData {
public:
    void RedoAction() override {
        if (MovableItem* item = linkItem.Get(); item && !item->MarkDelete()) item->SetMarkDelete(true);
    }
    void UndoAction() override {
        if (MovableItem* item = linkItem.Get(); item && item->MarkDelete()) item->SetMarkDelete(false);
    }
};

void DrawEditor::AddSpawnAction(MovableItem* item) {
    auto record = std::make_unique<SpawnAction>();
    record->linkItem = engine::Handle<MovableItem>(item);
    AddAction(std::move(record));
}

void DrawEditor::AddDeleteAction(MovableItem* item) {
    auto record = std::make_unique<DeleteAction>();
    record->linkItem = engine::Handle<MovableItem>(item);
    AddAction(std::move(record));
}

void DrawEditor::AddAction(std::unique_ptr<ActionData> record) {
    // This must come before the push: a record appended first would lie beyond the cursor and be
    // cut off with the undone ones.
    ClearRedoAction();
    actionList.push_back(std::move(record));
    lastActionID = static_cast<int>(actionList.size()) - 1;
    if (hud) hud->RefreshUndoRedo();
}

// With 5 records and lastActionID 2, n is 5 - 3 = 2, so records 3 and 4 go and a following push
// gets index 3. Once a cut record was an undone spawn, nothing can bring its item back, hence the
// sweep of marked items. When there is nothing to cut, marked items stay too.
void DrawEditor::ClearRedoAction() {
    const int n = static_cast<int>(actionList.size()) - (lastActionID + 1);
    if (n <= 0) return;
    actionList.resize(actionList.size() - static_cast<size_t>(n));
    ClearDeleteItems();
}

// Every item marked deleted now goes for good, even one whose delete record is still undoable: that
// record then finds no item and does nothing.
void DrawEditor::ClearDeleteItems() {
    // The doomed items are gathered first so that RemoveItem is not called while the loop is still
    // walking the item list.
    std::vector<MovableItem*> doomed;
    for (const auto& h : items)
        if (MovableItem* item = h.Get(); item && item->MarkDelete()) doomed.push_back(item);
    for (MovableItem* item : doomed) {
        RemoveItem(item);
        engine::GameObject& object = item->GetGameObject();
        // Out of its parent at once, so the level text and the item list never meet it again this frame.
        object.GetTransform().SetParent(nullptr, true);
        engine::Destroy(&object);
    }
}

void DrawEditor::UndoAction() {
    if (lastActionID >= 0) {
        ActionData* record = actionList[static_cast<size_t>(lastActionID)].get();
        // The cursor moves before the record runs. With 3 records and lastActionID 2, undo runs
        // record 2 and leaves 1; a redo then steps to 2 and runs that same record.
        --lastActionID;
        record->UndoAction();
    }
    if (hud) hud->RefreshUndoRedo();
}

void DrawEditor::RedoAction() {
    if (HasRedoAction()) {
        ++lastActionID;
        actionList[static_cast<size_t>(lastActionID)]->RedoAction();
    }
    if (hud) hud->RefreshUndoRedo();
}

void DrawEditor::AddMoveAction(MovableItem* item, const std::array<engine::Vector3, 2>& last) {
    if (!item) return;
    if (AsMultiple(item))
        AddMultipleMoveAction(item, last);
    else
        AddSingleMoveAction(item, last[0]);
}

// Needs a non-null item, which AddMoveAction has checked. The comparison is exact, so a touch that
// left the item in place adds no record and does not cost the builder the redo records.
void DrawEditor::AddSingleMoveAction(MovableItem* item, const engine::Vector3& last) {
    const engine::Vector3 now = item->GetTransform().Position();
    if (now.x == last.x && now.y == last.y && now.z == last.z) return;
    auto record = std::make_unique<MoveAction>();
    record->linkItem = engine::Handle<MovableItem>(item);
    record->actionValue = VectorText(now);
    record->undoActionValue = VectorText(last);
    AddAction(std::move(record));
    if (hud) hud->SetIsChange(true);
}

void DrawEditor::AddMultipleMoveAction(MovableItem* item, const std::array<engine::Vector3, 2>& last) {
    MultipleItem* multi = AsMultiple(item);
    if (!multi) return;
    auto record = std::make_unique<MoveAction>();
    record->linkItem = engine::Handle<MovableItem>(item);
    record->actionValue = PartsText(multi, [](const engine::Transform& t) { return t.Position(); });
    // The array holds two old positions, so the index is bounded at 2. Further parts still get a
    // vector, which keeps three fields for each part as in actionValue.
    for (int i = 0; i < multi->ItemCount(); ++i) {
        if (!record->undoActionValue.empty()) record->undoActionValue += ActionData::SPLIT_CHAR;
        record->undoActionValue += VectorText(i < 2 ? last[static_cast<size_t>(i)] : engine::Vector3{});
    }
    AddAction(std::move(record));
    if (hud) hud->SetIsChange(true);
}

void DrawEditor::AddRotateAction(MovableItem* item, const std::array<engine::Vector3, 2>& last) {
    if (!item) return;
    if (AsMultiple(item))
        AddMultipleRotateAction(item, last);
    else
        AddSingleRotateItem(item, last[0]);
}

// Compares and stores local Euler angles, the same quantity RotateAction sets again.
void DrawEditor::AddSingleRotateItem(MovableItem* item, const engine::Vector3& last) {
    const engine::Vector3 now = item->GetTransform().LocalEulerAngles();
    if (now.x == last.x && now.y == last.y && now.z == last.z) return;
    auto record = std::make_unique<RotateAction>();
    record->linkItem = engine::Handle<MovableItem>(item);
    record->actionValue = VectorText(now);
    record->undoActionValue = VectorText(last);
    AddAction(std::move(record));
    if (hud) hud->SetIsChange(true);
}

void DrawEditor::AddMultipleRotateAction(MovableItem* item,
                                         const std::array<engine::Vector3, 2>& lastEulerAngles) {
    MultipleItem* multi = AsMultiple(item);
    if (!multi) return;
    auto record = std::make_unique<RotateAction>();
    record->linkItem = engine::Handle<MovableItem>(item);
    record->actionValue = PartsText(multi, [](const engine::Transform& t) { return t.LocalEulerAngles(); });
    // Built like the old positions of a multiple move, three fields to a part, but from the angles
    // held before the turn.
    for (int i = 0; i < multi->ItemCount(); ++i) {
        if (!record->undoActionValue.empty()) record->undoActionValue += ActionData::SPLIT_CHAR;
        record->undoActionValue +=
            VectorText(i < 2 ? lastEulerAngles[static_cast<size_t>(i)] : engine::Vector3{});
    }
    AddAction(std::move(record));
    if (hud) hud->SetIsChange(true);
}

// The parameters come vertical first, but the texts are written horizontal first, as ApplySizes
// expects. An old vertical size of 2 and horizontal size of 3 become an undo text of 3 and then 2.
// Both sizes are stored even when one of them changed.
void DrawEditor::AddScaleAction(MovableItem* item, float lastVertical, float lastHorizontal) {
    if (!item) return;
    const float vertical = item->VerticalScale();
    const float horizontal = item->HorizontalScale();
    if (vertical == lastVertical && horizontal == lastHorizontal) return;
    auto record = std::make_unique<ScaleAction>();
    record->linkItem = engine::Handle<MovableItem>(item);
    record->actionValue = formats::FormatLevelNumber(horizontal) + ' ' + formats::FormatLevelNumber(vertical);
    record->undoActionValue =
        formats::FormatLevelNumber(lastHorizontal) + ' ' + formats::FormatLevelNumber(lastVertical);
    AddAction(std::move(record));
    if (hud) hud->SetIsChange(true);
}

}  // namespace DrawPuzzle3DGame::Editor
