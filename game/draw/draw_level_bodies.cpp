// DrawPuzzle3DGame::Level: a finished stroke into a drawn body (mesh, capsule chain), and reading a level
// text into the scene.
#include <charconv>

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/math/quaternion.h"
#include "engine/physics3d/shape_colliders.h"
#include "formats/level_text.h"
#include "game/core/game_system.h"
#include "game/draw/capsule_chain.h"
#include "game/draw/character.h"
#include "game/draw/draw_level.h"
#include "game/draw/mesh_generator.h"
#include "game/draw/mesh_item.h"
#include "game/draw/multiple_item.h"
#include "game/services/logger.h"

namespace DrawPuzzle3DGame {

using engine::Vector3;

namespace {

constexpr std::string_view TAG = "[DrawLevel]";

/// A turn of more than about ten degrees between two segments shows a notch where the bar's pieces meet.
bool TurnsSharply(const Vector3& a, const Vector3& b) {
    const float lengths = a.Magnitude() * b.Magnitude();
    return lengths > 0 && Vector3::Dot(a, b) / lengths < 0.985f;
}

std::vector<std::string_view> SplitSpaces(std::string_view line) {
    std::vector<std::string_view> fields;
    while (!line.empty()) {
        size_t space = line.find(' ');
        std::string_view field = line.substr(0, space);
        if (!field.empty()) fields.push_back(field);
        if (space == std::string_view::npos) break;
        line.remove_prefix(space + 1);
    }
    return fields;
}

// A number of the level text; 0 when the field does not parse.
float Number(const std::vector<std::string_view>& fields, size_t index) {
    auto value = index < fields.size() ? formats::ParseLevelNumber(fields[index]) : std::nullopt;
    return value ? static_cast<float>(*value) : 0.0f;
}

}  // namespace

void Level::GenerateMesh() {
    std::shared_ptr<engine::Mesh> mesh;
    MeshGenerator::Generate3DLine(stroke.Points(), mesh, MESH_HEIGHT);
    auto source = meshObj.IsSet() ? meshObj.Get() : nullptr;
    engine::Transform* frame = dummyTransform ? &dummyTransform->GetTransform() : nullptr;
    if (!mesh || !source || !frame) return;
    engine::GameObject* object =
        engine::Instantiate(*source, drawParent ? &drawParent->GetTransform() : &GetTransform());
    MeshItem* item = object ? object->GetComponent<MeshItem>() : nullptr;
    if (!item) {
        if (object) engine::Destroy(object);
        return;
    }
    object->SetName("Stroke" + std::to_string(strokeCount));
    // The stroke's local points become the body's local points.
    item->GetTransform().SetPosition(frame->Position());
    if (engine::MeshRenderer* renderer = item->meshRenderer.Get()) renderer->mesh = mesh;
    GenerateCollider3D(&item->GetTransform(), COLLIDER_RADIUS);
    // Rounded ends, and rounded corners where the bar turns, like a marker's line: the bar itself is open
    // at both ends and its segments meet in a notch at a turn.
    if (auto cap = capObj.IsSet() ? capObj.Get() : nullptr) {
        const std::vector<Vector3>& points = stroke.Points();
        for (size_t i = 0; i < points.size(); ++i) {
            const bool end = i == 0 || i + 1 == points.size();
            if (!end && !TurnsSharply(points[i] - points[i - 1], points[i + 1] - points[i])) continue;
            if (engine::GameObject* c = engine::Instantiate(*cap, &item->GetTransform()))
                c->GetTransform().SetLocalPosition(points[i]);
        }
    }
    ++strokeCount;
    strokePointTotal += static_cast<int>(stroke.Points().size());
    AddItem(item);
}

void Level::SetStrokeForTools(const std::vector<Vector3>& localPoints, const Vector3& origin) {
    if (engine::GameObject* frame = dummyTransform.Get()) frame->GetTransform().SetPosition(origin);
    stroke.Set(localPoints);
}

void Level::GenerateCollider3D(engine::Transform* parent, float radius) {
    auto source = colliderObj.IsSet() ? colliderObj.Get() : nullptr;
    if (!parent || !source) return;
    for (const CapsuleRun& run : ComputeCapsuleRuns(stroke.Points())) {
        engine::GameObject* object = engine::Instantiate(*source, parent);
        if (!object) continue;
        auto* capsule = object->GetComponent<engine::CapsuleCollider>();
        if (!capsule) {
            engine::Destroy(object);
            continue;
        }
        object->SetName(std::to_string(run.start));
        object->GetTransform().SetLocalPositionAndRotation(
            run.center, engine::Quaternion::FromToRotation(Vector3::Right(), run.direction));
        capsule->SetDirection(engine::CapsuleCollider::Axis::X);
        capsule->SetRadius(radius);
        // The capsule's length counts its caps: with them reaching past both end points by the radius, the
        // solid covers the whole drawn line, and neighbouring capsules overlap at the joints.
        capsule->SetHeight(run.height + 2 * radius);
        if (!object->ActiveSelf()) object->SetActive(true);
    }
}

void Level::LoadLevelData(const std::string& content) {
    if (content.empty()) return;
    std::string_view text = content;
    size_t lineNumber = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = formats::TrimLevelLine(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        if (lineNumber == 1) {
            int preset = 0;
            auto [p, ec] = std::from_chars(line.data(), line.data() + line.size(), preset);
            if (ec != std::errc() || p != line.data() + line.size()) continue;
            if (preset < 0 || static_cast<size_t>(preset) >= cameraInfo.size()) {
                Corvane::Logger::Warning("camera preset " + std::to_string(preset) + " is not one of the " +
                                             std::to_string(cameraInfo.size()) + " presets; ignored",
                                         TAG);
                continue;
            }
            const float size = cameraInfo[static_cast<size_t>(preset)].zoomSize;
            if (engine::Camera* cam = mainCamera.Get()) cam->orthographicSize = size;
            if (engine::Camera* cam = tutorialCamera.Get()) cam->orthographicSize = size;
            continue;
        }
        const std::vector<std::string_view> fields = SplitSpaces(line);
        if (lineNumber == 2) {
            if (Character* c = mainCharacter.Get())
                c->GetTransform().SetPosition({Number(fields, 0), Number(fields, 1), Number(fields, 2)});
            continue;
        }
        if (!fields.empty()) ReadRecord(fields);
    }
}

// One item record: spawned from the catalogue's play template, then placed, sized and turned. A record
// with fewer fields than its item needs is skipped with a warning, and so is an unknown name.
void Level::ReadRecord(const std::vector<std::string_view>& fields) {
    const std::string name(fields[0]);
    const auto* data = OstrilonGame::GameSystem::Instance().GetEditorItemData(name);
    if (!data) {
        Corvane::Logger::Warning("no catalogue item \"" + name + "\"; record skipped", TAG);
        return;
    }
    if (data->recordFields > 0 && fields.size() < static_cast<size_t>(data->recordFields)) {
        Corvane::Logger::Warning(name + " needs " + std::to_string(data->recordFields) +
                                     " fields, the record has " + std::to_string(fields.size()) + "; skipped",
                                 TAG);
        return;
    }
    LevelItem* item = SpawnItem(data->playTemplatePath, &GetTransform());
    if (!item) {
        Corvane::Logger::Warning("cannot spawn " + name + " from " + data->playTemplatePath, TAG);
        return;
    }
    // The item's own answers decide the layout; a catalogue that disagrees must not make it read past the
    // end.
    if (fields.size() < static_cast<size_t>(item->RecordFieldCount())) {
        Corvane::Logger::Warning(name + " record is too short for its item; skipped", TAG);
        item->Delete();
        item->GetGameObject().SetActive(false);
        return;
    }
    size_t at = 1;
    if (auto* multiple = dynamic_cast<MultipleItem*>(item); multiple && multiple->IsMultipleItems()) {
        // Every part's position, then every part's angles; no sizes.
        const int parts = multiple->ItemCount();
        for (int i = 0; i < parts; ++i, at += 3) {
            if (engine::Transform* part = multiple->GetItemAt(i))
                part->SetPosition({Number(fields, at), Number(fields, at + 1), Number(fields, at + 2)});
        }
        for (int i = 0; i < parts; ++i, at += 3) {
            if (engine::Transform* part = multiple->GetItemAt(i))
                part->SetLocalEulerAngles(
                    {Number(fields, at), Number(fields, at + 1), Number(fields, at + 2)});
        }
        return;
    }
    item->GetTransform().SetPosition({Number(fields, at), Number(fields, at + 1), Number(fields, at + 2)});
    at += 3;
    if (item->ResizeHorizontal()) item->SetHorizontalScale(Number(fields, at++));
    if (item->ResizeVertical()) item->SetVerticalScale(Number(fields, at++));
    if (name == "football") {
        const Character* c = mainCharacter.Get();
        const float characterX = c ? c->GetTransform().Position().x : 0.0f;
        item->GetTransform().SetLocalEulerAngles(
            {0, item->GetTransform().Position().x >= characterX ? -90.0f : 90.0f, 0});
        return;
    }
    item->GetTransform().SetLocalEulerAngles(
        {Number(fields, at), Number(fields, at + 1), Number(fields, at + 2)});
}

}  // namespace DrawPuzzle3DGame
