// LevelInfoItem: a list row of the creative screen.
#include "game/views/level_info_item.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/input_field.h"

namespace OstrilonGame {

namespace {
template <typename T>
engine::Handle<T> Child(engine::GameObject& root, const char* path) {
    engine::GameObject* found = root.Find(path);
    if (!found) return {};
    if constexpr (std::is_same_v<T, engine::GameObject>)
        return engine::Handle<engine::GameObject>(found);
    else
        return engine::Handle<T>(found->GetComponent<T>());
}

void Tint(engine::UiImage* image, const std::vector<engine::Color>& colours, bool on) {
    if (image && colours.size() >= 2) image->color = colours[on ? 1 : 0];
}
}  // namespace

void LevelInfoItem::Awake() {
    engine::GameObject& root = GetGameObject();
    avatar = Child<engine::UiImage>(root, "Avatar");
    levelName = Child<engine::Text>(root, "LevelName");
    subName = Child<engine::Text>(root, "SubName");
    likeCount = Child<engine::Text>(root, "LikeCount");
    heartIcon = Child<engine::UiImage>(root, "HeartIcon");
    checkMarked = Child<engine::UiImage>(root, "CheckMarked");
    warningIcon = Child<engine::GameObject>(root, "WarningIcon");
    readyIcon = Child<engine::GameObject>(root, "ReadyIcon");
}

void LevelInfoItem::SetAvatar(const std::string& sprite) {
    avatarSprite = sprite.empty() ? DEFAULT_AVATAR : sprite;
    if (engine::UiImage* image = avatar.Get()) image->sprite = avatarSprite;
}

void LevelInfoItem::SetCompleted(bool completed) {
    Tint(checkMarked.Get(), checkMarkColors, completed);
}

void LevelInfoItem::SetLikeStatus(bool liked) {
    Tint(heartIcon.Get(), statusIcon, liked);
}

void LevelInfoItem::SetWarningIcon(bool shown) {
    if (engine::GameObject* icon = warningIcon.Get()) icon->SetActive(shown);
}

void LevelInfoItem::SetReadyIcon(bool shown) {
    if (engine::GameObject* icon = readyIcon.Get()) icon->SetActive(shown);
}

void LevelInfoItem::SetLevelName(const std::string& name) {
    std::string shown = name;
    if (engine::InputField::CodePoints(name) > MAX_NAME_CHARS)
        shown = engine::InputField::CutToCodePoints(name, MAX_NAME_CHARS) + "...";
    if (engine::Text* text = levelName.Get()) text->text = shown;
}

std::string LevelInfoItem::ShownName() const {
    const engine::Text* text = levelName.Get();
    return text ? text->text : std::string();
}

void LevelInfoItem::SetSubName(const std::string& value) {
    if (engine::Text* text = subName.Get()) text->text = value;
}

std::string LevelInfoItem::SubNameText() const {
    const engine::Text* text = subName.Get();
    return text ? text->text : std::string();
}

void LevelInfoItem::SetLikeCount(int n) {
    likes = n;
    if (engine::Text* text = likeCount.Get()) text->text = std::to_string(n);
}

void LevelInfoItem::SetVotesShown(bool shown) {
    if (engine::Text* text = likeCount.Get()) text->GetGameObject().SetActive(shown);
    if (engine::UiImage* heart = heartIcon.Get()) heart->GetGameObject().SetActive(shown);
    if (engine::UiImage* mark = checkMarked.Get()) mark->GetGameObject().SetActive(shown);
}

engine::Vector3 LevelInfoItem::HeartPosition() const {
    const engine::UiImage* heart = heartIcon.Get();
    return heart ? heart->GetGameObject().GetTransform().Position()
                 : GetGameObject().GetTransform().Position();
}

void LevelInfoItem::OnButtonPressed() {
    if (buttonPressedEvent) buttonPressedEvent(levelID);
}

}  // namespace OstrilonGame
