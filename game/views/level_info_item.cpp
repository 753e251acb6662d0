// LevelInfoItem: a list row of the creative screen.
#include "game/views/level_info_item.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/input_field.h"
#include "game/ui/find_below.h"

namespace OstrilonGame {

namespace {

void Tint(engine::UiImage* image, const std::vector<engine::Color>& colours, bool on) {
    if (image && colours.size() >= 2) image->color = colours[on ? 1 : 0];
}
}  // namespace

void LevelInfoItem::Awake() {
    engine::GameObject& root = GetGameObject();
    avatar = FindBelow<engine::UiImage>(root, "Avatar");
    levelName = FindBelow<engine::Text>(root, "LevelName");
    subName = FindBelow<engine::Text>(root, "SubName");
    likeCount = FindBelow<engine::Text>(root, "LikeCount");
    heartIcon = FindBelow<engine::UiImage>(root, "HeartIcon");
    checkMarked = FindBelow<engine::UiImage>(root, "CheckMarked");
    warningIcon = FindBelow<engine::GameObject>(root, "WarningIcon");
    readyIcon = FindBelow<engine::GameObject>(root, "ReadyIcon");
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
