// DrawEditor and the level text: writing the scene as a level text, reading a draft back into it, and
// saving it to the level store.
#include <charconv>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "formats/level_text.h"
#include "game/community/level_loader.h"
#include "game/core/game_system.h"
#include "game/editor/draw_editor.h"
#include "game/editor/editor_hud.h"
#include "game/editor/movable_item.h"
#include "game/services/logger.h"

namespace DrawPuzzle3DGame::Editor {

namespace {

// Turns the editor scene into the level text and back. The text has the camera preset on line one,
// the character's position on line two and then a record for each item that is not marked deleted.
// GetSaveContent walks the children of the two parents, and LoadContent looks names up in the
// catalogue and spawns items, so the field order in the writers and the reader has to stay the
// same. LoadData and SaveData connect both to the level store.
std::string Num(float v) {
    return formats::FormatLevelNumber(v);
}

// The order is name, position, the sizes the item has, then local angles. An item with just a
// horizontal size gives 1 + 3 + 1 + 3 = 8 fields. No marker tells which size was written; the
// reader asks the spawned item the same two questions.
void WriteSingle(std::string& out, const MovableItem& item) {
    const engine::Transform& t = item.GetTransform();
    // The object's name is the key for the catalogue lookup on loading, so it must hold no space,
    // which would split it into two fields.
    out += item.GetGameObject().Name() + ' ' + VectorText(t.Position()) + ' ';
    if (item.ResizeHorizontal()) out += Num(item.HorizontalScale()) + ' ';
    if (item.ResizeVerticle()) out += Num(item.VerticalScale()) + ' ';
    out += VectorText(t.LocalEulerAngles()) + '\n';
}

// All positions come first and then all angles, not part by part. Two parts give 1 + 6 + 6 = 13
// fields, and a null part is written as zeros to keep the count.
void WriteMultiple(std::string& out, const MultipleItem& item) {
    out += item.GetGameObject().Name() + ' ';
    for (int i = 0; i < item.ItemCount(); ++i) {
        const engine::Transform* part = item.GetItemAt(i);
        out += VectorText(part ? part->Position() : engine::Vector3{}) + ' ';
    }
    for (int i = 0; i < item.ItemCount(); ++i) {
        const engine::Transform* part = item.GetItemAt(i);
        out += VectorText(part ? part->LocalEulerAngles() : engine::Vector3{});
        out += i + 1 < item.ItemCount() ? ' ' : '\n';
    }
}

// Runs of spaces count as one separator and give no empty fields, unlike SplitValue in the
// history. The views point into the line, so the text behind it has to outlive them.
std::vector<std::string_view> SplitSpaces(std::string_view line) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (start < line.size()) {
        size_t end = line.find(' ', start);
        if (end == std::string_view::npos) end = line.size();
        if (end > start) out.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

float Number(const std::vector<std::string_view>& fields, size_t i) {
    if (i >= fields.size()) return 0;
    return static_cast<float>(formats::ParseLevelNumber(fields[i]).value_or(0.0));
}

engine::Vector3 Vector(const std::vector<std::string_view>& fields, size_t at) {
    return {Number(fields, at), Number(fields, at + 1), Number(fields, at + 2)};
}

// Fields a record of this item needs, the name included, from the item's own answers.
size_t NeededFields(const MovableItem& item) {
    // A part takes six fields, three for its position and three for its angles, plus one for the
    // name: 13 for two parts. A single item needs 7 to 9, depending on its sizes.
    if (const auto* multi = dynamic_cast<const MultipleItem*>(&item); multi && multi->IsMultipleItems())
        return 1 + 6 * static_cast<size_t>(multi->ItemCount());
    return 7 + (item.ResizeHorizontal() ? 1 : 0) + (item.ResizeVerticle() ? 1 : 0);
}

}  // namespace

// A cameraID of -1, before a preset is set, is written as 0. A missing character still gets its
// line, since the reader tells the first two lines by their number.
std::string DrawEditor::GetSaveContent() const {
    std::string out = std::to_string(cameraID < 0 ? 0 : cameraID) + '\n';
    const engine::GameObject* c = character.Get();
    out += VectorText(c ? c->GetTransform().Position() : engine::Vector3{}) + '\n';
    auto writeChildren = [&out](const engine::GameObject* parent, bool allowMultiple) {
        if (!parent) return;
        const engine::Transform& t = parent->GetTransform();
        for (size_t i = 0; i < t.ChildCount(); ++i) {
            const MovableItem* item = t.GetChild(i)->GetGameObject().GetComponent<MovableItem>();
            // An item marked deleted may still hang under its parent for the sake of undo, but it
            // must not reach the text.
            if (!item || item->MarkDelete()) continue;
            const auto* multi = dynamic_cast<const MultipleItem*>(item);
            if (allowMultiple && multi && multi->IsMultipleItems())
                WriteMultiple(out, *multi);
            else
                WriteSingle(out, *item);
        }
    };
    writeChildren(platformParent.Get(), true);
    writeChildren(obstacleParent.Get(), false);
    return out;
}

// Without a level store the editor is left as it is, and so it is when the draft is empty.
void DrawEditor::LoadData() {
    if (const auto* store = OstrilonGame::LevelLoader::Instance()) LoadContent(store->GetEditLevelContent());
}

// Items are added to those already in the scene; nothing is cleared first. A bad record is logged
// and skipped, and reading goes on with the next line.
void DrawEditor::LoadContent(const std::string& content) {
    if (content.empty()) return;
    std::string_view text = content;
    size_t lineNumber = 0;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = formats::TrimLevelLine(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        // Blank lines count as well, so an empty first line is still taken as the camera line and
        // gives preset 0.
        ++lineNumber;
        if (lineNumber == 1) {
            int preset = 0;
            // Reads the leading digits and ignores what follows them. Text that is no number, or a
            // number too large for int, falls back to preset 0.
            auto [p, ec] = std::from_chars(line.data(), line.data() + line.size(), preset);
            if (ec != std::errc()) preset = 0;
            if (hud)
                hud->HandleCameraZoom(preset);
            else
                SetCameraID(preset);
            continue;
        }
        const auto fields = SplitSpaces(line);
        if (lineNumber == 2) {
            if (engine::GameObject* c = character.Get()) c->GetTransform().SetPosition(Vector(fields, 0));
            continue;
        }
        if (fields.empty()) continue;
        const std::string name(fields[0]);
        const ItemData* data = OstrilonGame::GameSystem::Instance().GetEditorItemData(name);
        if (!data) {
            Corvane::Logger::Warning("no catalogue item \"" + name + "\"; record skipped");
            continue;
        }
        // This check runs before anything is spawned, so a short record leaves nothing to clean
        // up. A recordFields of 0 or less means the catalogue sets no minimum.
        if (data->recordFields > 0 && fields.size() < static_cast<size_t>(data->recordFields)) {
            Corvane::Logger::Warning(name + " record has " + std::to_string(fields.size()) +
                                     " fields; skipped");
            continue;
        }
        // The false keeps loading out of the undo history, so the builder cannot undo the draft
        // itself.
        MovableItem* item = SpawnItem(data->editTemplatePath, data->category, name, false);
        if (!item) {
            Corvane::Logger::Warning("cannot spawn " + name + " from " + data->editTemplatePath);
            continue;
        }
        // The item's own answers decide the layout; a record too short for them is dropped whole.
        if (fields.size() < NeededFields(*item)) {
            Corvane::Logger::Warning(name + " record is too short for its item; skipped");
            // The item was already spawned, so it has to leave the item list and its parent before
            // it is destroyed; otherwise a save in the same frame could still write it.
            RemoveItem(item);
            item->GetGameObject().GetTransform().SetParent(nullptr, true);
            engine::Destroy(&item->GetGameObject());
            continue;
        }
        if (auto* multi = dynamic_cast<MultipleItem*>(item); multi && multi->IsMultipleItems()) {
            const size_t parts = static_cast<size_t>(multi->ItemCount());
            for (size_t i = 0; i < parts; ++i)
                if (engine::Transform* part = multi->GetItemAt(static_cast<int>(i)))
                    part->SetPosition(Vector(fields, 1 + 3 * i));
            multi->UpdateBoxColliders();
            // Angles begin after the last position. With two parts they start at field 1 + 6 = 7
            // for part 0 and at 10 for part 1.
            for (size_t i = 0; i < parts; ++i)
                if (engine::Transform* part = multi->GetItemAt(static_cast<int>(i)))
                    part->SetLocalEulerAngles(Vector(fields, 1 + 3 * parts + 3 * i));
            continue;
        }
        // The index moves past a size just when the item has it. With both sizes they sit at 4 and
        // 5 and the angles start at 6; with neither the angles start at 4.
        size_t at = 1;
        item->GetTransform().SetPosition(Vector(fields, at));
        at += 3;
        if (item->ResizeHorizontal()) item->SetHorizontalScale(Number(fields, at++));
        if (item->ResizeVerticle()) item->SetVerticalScale(Number(fields, at++));
        item->GetTransform().SetLocalEulerAngles(Vector(fields, at));
    }
}

bool DrawEditor::SaveData() {
    auto* store = OstrilonGame::LevelLoader::Instance();
    // The draft is not written while the store holds an online level; the caller sees false, as it
    // does when there is no store.
    if (!store || store->IsOnlineLevel()) return false;
    const std::string content = GetSaveContent();
    if (content.empty()) return false;
    return store->SaveEditLevel(content);
}

}  // namespace DrawPuzzle3DGame::Editor
