// CustomizeLevelItem: the preview popup's buttons and groups.
#include "game/views/customize_level_item.h"

#include "engine/core/game_object.h"
#include "game/ui/find_below.h"
#include "game/views/level_info_item.h"

namespace OstrilonGame {

void CustomizeLevelItem::Bind() {
    if (levelName || nameInput) return;
    engine::GameObject& root = GetGameObject();
    levelName = FindBelow<engine::Text>(root, "Panel/LevelName");
    authorName = FindBelow<engine::Text>(root, "Panel/AuthorName");
    statusText = FindBelow<engine::Text>(root, "Panel/StatusText");
    nameInput = FindBelow<engine::InputField>(root, "Panel/NameInput");
    picture = FindBelow<engine::UiImage>(root, "Panel/Picture");
    warningBanner = FindBelow<engine::GameObject>(root, "Panel/WarningBanner");
    readyBanner = FindBelow<engine::GameObject>(root, "Panel/ReadyBanner");
    localGroup = FindBelow<engine::GameObject>(root, "Panel/LocalGroup");
    localButtons = FindBelow<engine::GameObject>(root, "Panel/LocalGroup/LocalButtons");
    submitButton = FindBelow<engine::GameObject>(root, "Panel/LocalGroup/LocalButtons/SubmitButton");
    playTestButton = FindBelow<engine::GameObject>(root, "Panel/LocalGroup/LocalButtons/PlayTestButton");
    onlineGroup = FindBelow<engine::GameObject>(root, "Panel/OnlineGroup");
    onlinePlayButton = FindBelow<engine::GameObject>(root, "Panel/OnlineGroup/OnlinePlayButton");
    MyOnlineButtons = FindBelow<engine::GameObject>(root, "Panel/OnlineGroup/MyOnlineButtons");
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
    SetShown(submitButton, on);
    SetShown(playTestButton, !on);
}

void CustomizeLevelItem::ActiveOnlineGroup(bool on) {
    SetShown(onlineGroup, on);
    if (engine::Text* title = levelName.Get()) title->GetGameObject().SetActive(on);
}

void CustomizeLevelItem::ActiveLocalGroup(bool on) {
    SetShown(localGroup, on);
    SetShown(localButtons, on);
    if (engine::InputField* field = nameInput.Get()) field->GetGameObject().SetActive(on);
}

void CustomizeLevelItem::ShowBanners(bool warning, bool ready) {
    SetShown(warningBanner, warning);
    SetShown(readyBanner, ready);
}

void CustomizeLevelItem::ShowOwnOnlineButtons(bool own) {
    SetShown(MyOnlineButtons, own);
    SetShown(onlinePlayButton, !own);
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
