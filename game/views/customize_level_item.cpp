// CustomizeLevelItem: the preview popup's buttons and groups.
#include "game/views/customize_level_item.h"

#include "engine/core/game_object.h"
#include "game/views/level_info_item.h"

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

void Shown(const engine::Handle<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
}  // namespace

void CustomizeLevelItem::Bind() {
    if (levelName || nameInput) return;
    engine::GameObject& root = GetGameObject();
    levelName = Child<engine::Text>(root, "Panel/LevelName");
    authorName = Child<engine::Text>(root, "Panel/AuthorName");
    statusText = Child<engine::Text>(root, "Panel/StatusText");
    nameInput = Child<engine::InputField>(root, "Panel/NameInput");
    picture = Child<engine::UiImage>(root, "Panel/Picture");
    warningBanner = Child<engine::GameObject>(root, "Panel/WarningBanner");
    readyBanner = Child<engine::GameObject>(root, "Panel/ReadyBanner");
    localGroup = Child<engine::GameObject>(root, "Panel/LocalGroup");
    localButtons = Child<engine::GameObject>(root, "Panel/LocalGroup/LocalButtons");
    submitButton = Child<engine::GameObject>(root, "Panel/LocalGroup/LocalButtons/SubmitButton");
    playTestButton = Child<engine::GameObject>(root, "Panel/LocalGroup/LocalButtons/PlayTestButton");
    onlineGroup = Child<engine::GameObject>(root, "Panel/OnlineGroup");
    onlinePlayButton = Child<engine::GameObject>(root, "Panel/OnlineGroup/OnlinePlayButton");
    MyOnlineButtons = Child<engine::GameObject>(root, "Panel/OnlineGroup/MyOnlineButtons");
}

std::string CustomizeLevelItem::ShownName() const {
    // The title, not the field: a rename that was refused leaves its text in the field only.
    const engine::Text* title = levelName.Get();
    return title ? title->text : std::string();
}

void CustomizeLevelItem::SetTitle(const std::string& name) {
    if (engine::Text* title = levelName.Get()) title->text = name;
    if (engine::InputField* field = nameInput.Get()) field->SetText(name, false);
}

void CustomizeLevelItem::SetAuthor(const std::string& name) {
    if (engine::Text* text = authorName.Get()) text->text = name;
}

void CustomizeLevelItem::SetPicture(const std::string& sprite) {
    if (engine::UiImage* image = picture.Get())
        image->sprite = sprite.empty() ? LevelInfoItem::DEFAULT_AVATAR : sprite;
}

void CustomizeLevelItem::SetActiveSubmitButton(bool on) {
    Shown(submitButton, on);
    Shown(playTestButton, !on);
}

void CustomizeLevelItem::ActiveOnlineGroup(bool on) {
    Shown(onlineGroup, on);
    if (engine::Text* title = levelName.Get()) title->GetGameObject().SetActive(on);
}

void CustomizeLevelItem::ActiveLocalGroup(bool on) {
    Shown(localGroup, on);
    Shown(localButtons, on);
    if (engine::InputField* field = nameInput.Get()) field->GetGameObject().SetActive(on);
}

void CustomizeLevelItem::ShowBanners(bool warning, bool ready) {
    Shown(warningBanner, warning);
    Shown(readyBanner, ready);
}

void CustomizeLevelItem::ShowOwnOnlineButtons(bool own) {
    Shown(MyOnlineButtons, own);
    Shown(onlinePlayButton, !own);
}

void CustomizeLevelItem::Show(bool shown) {
    GetGameObject().SetActive(shown);
}

bool CustomizeLevelItem::IsShown() const {
    return GetGameObject().ActiveSelf();
}

void CustomizeLevelItem::OnEditPressed() {
    if (buttonPressedAction) buttonPressedAction(ShownName(), false);
}

void CustomizeLevelItem::OnPlayTestPressed() {
    if (buttonPressedAction) buttonPressedAction(ShownName(), true);
}

void CustomizeLevelItem::OnDeletePressed() {
    if (deleteButtonPressedAction) deleteButtonPressedAction(ShownName());
}

void CustomizeLevelItem::OnSubmitPressed() {
    if (submitButtonPressedAction) submitButtonPressedAction(ShownName());
}

void CustomizeLevelItem::OnPlayOnlinePressed() {
    if (onlineButtonPressedAction) onlineButtonPressedAction(levelID, true);
}

void CustomizeLevelItem::OnEditOnlinePressed() {
    if (onlineButtonPressedAction) onlineButtonPressedAction(levelID, false);
}

void CustomizeLevelItem::OnChallengePressed() {
    if (challengeButtonPressedAction) challengeButtonPressedAction(levelID);
}

}  // namespace OstrilonGame
