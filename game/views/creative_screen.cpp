// CreativeScreen: tabs, draft rows, naming and the draft preview of the creative panel.
#include "game/views/creative_screen.h"

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/platform/folders.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_image.h"
#include "formats/level_name.h"
#include "game/community/level_loader.h"
#include "game/core/game_system.h"
#include "game/editor/draft_publisher.h"
#include "game/localisation/localization.h"
#include "game/services/game_application.h"
#include "game/services/logger.h"
#include "game/services/tracking_manager.h"
#include "game/sound/sound_system.h"
#include "game/ui/find_below.h"
#include "game/ui/warning.h"

namespace OstrilonGame {

namespace {

// A lit tab is the blue pill, the others grey.
void Light(const engine::Handle<engine::GameObject>& button, bool lit) {
    if (engine::GameObject* o = button.Get())
        if (auto* image = o->GetComponent<engine::UiImage>())
            image->sprite = lit ? "Art/ui/button_pill_blue" : "Art/ui/button_pill_grey";
}

std::string Counter(const std::string& text) {
    return std::to_string(engine::InputField::CodePoints(text)) + "/" +
           std::to_string(CreativeScreen::MAX_CHARACTER);
}
}  // namespace

std::string CreativeScreen::ValidateInput(std::string_view name, std::string* kept,
                                          std::string_view oldName) {
    std::string composed;
    const auto problem = formats::CheckLevelName(name, GameSystem::Instance().DirtyWords(), &composed);
    if (kept) *kept = composed;
    if (problem == formats::LevelNameProblem::EMPTY) return "WARN_EMPTY_NAME";
    if (const LevelLoader* store = LevelLoader::Instance();
        store && composed != oldName && store->IsLevelExists(composed))
        return "WARN_NAME_EXIST";
    switch (problem) {
        case formats::LevelNameProblem::BANNED:
            return "WARN_DIRTY_WORDS";
        case formats::LevelNameProblem::TOO_LONG:
            return "WARN_NAME_TOO_LONG";
        case formats::LevelNameProblem::NOT_UTF8:
        case formats::LevelNameProblem::HIDDEN_CHARACTERS:
            return "WARN_NAME_CHARACTERS";
        default:
            return {};
    }
}

const char* CreativeScreen::TabName(Tab tab) {
    static constexpr const char* NAMES[] = {"drafts", "published", "popular", "recent"};
    return NAMES[static_cast<int>(tab)];
}

void CreativeScreen::Awake() {
    instance = this;
    engine::GameObject& root = GetGameObject();
    yourLevels = FindBelow<engine::GameObject>(root, "Tabs/YourLevels");
    globalLevels = FindBelow<engine::GameObject>(root, "Tabs/GlobalLevels");
    yourGroup = FindBelow<engine::GameObject>(root, "YourGroup");
    draftLevels = FindBelow<engine::GameObject>(root, "YourGroup/DraftLevels");
    publishedLevels = FindBelow<engine::GameObject>(root, "YourGroup/PublishedLevels");
    globalGroup = FindBelow<engine::GameObject>(root, "GlobalGroup");
    popularLevels = FindBelow<engine::GameObject>(root, "GlobalGroup/PopularLevels");
    recentLevels = FindBelow<engine::GameObject>(root, "GlobalGroup/RecentLevels");
    scroller = FindBelow<engine::ScrollRect>(root, "List");
    creativeContent = FindBelow<engine::GameObject>(root, "List/Viewport/Content");
    emptyText = FindBelow<engine::GameObject>(root, "List/EmptyText");
    createButton = FindBelow<engine::GameObject>(root, "CreateButton");
    namingPopup = FindBelow<engine::GameObject>(root, "NamingPopup");
    inputField = FindBelow<engine::InputField>(root, "NamingPopup/Panel/InputField");
    limitCharacter = FindBelow<engine::Text>(root, "NamingPopup/Panel/Counter");
    namingMessage = FindBelow<engine::Text>(root, "NamingPopup/Panel/Message");
    previewPopup = FindBelow<CustomizeLevelItem>(root, "PreviewPopup");
    if (CustomizeLevelItem* popup = previewPopup.Get()) popup->Bind();
    pictures = std::make_unique<PictureCache>(engine::Folders::CacheFolder() / "pictures");
    pictures->TrimDisk();
    pictureFor = [this](const OnlineLevel& level) { return pictures->SpriteFor(level.id, level.imgURL); };
}

void CreativeScreen::OnDestroy() {
    if (instance == this) instance = nullptr;
    if (pictures) pictures->TrimDisk();
    pictures.reset();
}

void CreativeScreen::Update() {
    const float dt = engine::Time::UnscaledDeltaTime();
    UpdatePublishing();
    if (pictures && pictures->Poll() > 0) RefreshPictures();
    if (levelsTabID == 1 || buttonsTabID == 1) UpdateScroller(dt);
}

CreativeScreen::Tab CreativeScreen::CurrentTab() const {
    if (levelsTabID == 0) return buttonsTabID == 0 ? Tab::DRAFTS : Tab::PUBLISHED;
    return buttonsTabID == 0 ? Tab::POPULAR : Tab::RECENT;
}

void CreativeScreen::InitCreativeMode() {
    ShowNaming(false);
    CustomizeLevelItem* popup = previewPopup.Get();
    if (popup) {
        popup->Show(false);
        popup->buttonPressedAction = [this](const std::string& n, bool play) {
            OnLevelButtonPressed(n, play);
        };
        popup->deleteButtonPressedAction = [this](const std::string& n) { OnDeleteLevelButtonPressed(n); };
        popup->submitButtonPressedAction = [this](const std::string& n) { OnLevelSubmitButtonPressed(n); };
        popup->onlineButtonPressedAction = [this](const std::string& id, bool play) {
            OnPlayOnlineLevel(id, play);
        };
    }
    if (!hooked) {
        hooked = true;
        if (engine::InputField* field = inputField.Get()) {
            field->characterLimit = 0;  // the cut is ours, so the counter and both fields agree
            field->valueChanged.Add([this](const std::string& text) { OnNamingInputChange(text); });
        }
        if (engine::InputField* field = popup ? popup->nameInput.Get() : nullptr) {
            field->endEdit.Add([this](const std::string& text) { OnFinishEditInput(text); });
        }
        if (engine::ScrollRect* list = scroller.Get())
            list->valueChanged.Add(
                [this](engine::Vector2 position) { OnScollerValueChange(position.x, position.y); });
    }
    pageNumber = -1;
    lastMessage.clear();
    LightTabs();
    if (levelsTabID == 0 && buttonsTabID == 0)
        RefreshDraftList();
    else
        RefreshOnlineList();
}

void CreativeScreen::LightTabs() {
    Light(yourLevels, levelsTabID == 0);
    Light(globalLevels, levelsTabID == 1);
    SetShown(yourGroup, levelsTabID == 0);
    SetShown(globalGroup, levelsTabID == 1);
    Light(draftLevels, buttonsTabID == 0);
    Light(publishedLevels, buttonsTabID == 1);
    Light(popularLevels, buttonsTabID == 0);
    Light(recentLevels, buttonsTabID == 1);
    SetShown(createButton, levelsTabID == 0);
}

void CreativeScreen::OnYourLevelsButtonPressed() {
    if (levelsTabID == 0) return;
    Sound(SoundIDs::UI_ACCEPT);
    levelsTabID = 0;
    buttonsTabID = 0;
    LightTabs();
    RefreshDraftList();
}

void CreativeScreen::OnGlobalButtonPressed() {
    if (levelsTabID == 1) return;
    Sound(SoundIDs::UI_ACCEPT);
    levelsTabID = 1;
    buttonsTabID = 0;
    LightTabs();
    RefreshOnlineList();
}

void CreativeScreen::OnDraftButtonPressed() {
    if (buttonsTabID == 0) return;
    Sound(SoundIDs::UI_ACCEPT);
    buttonsTabID = 0;
    LightTabs();
    RefreshDraftList();
}

void CreativeScreen::OnPublishedButtonPressed() {
    if (buttonsTabID == 1) return;
    Sound(SoundIDs::UI_ACCEPT);
    buttonsTabID = 1;
    LightTabs();
    RefreshOnlineList();
}

void CreativeScreen::OnPopularButtonPressed() {
    OnDraftButtonPressed();
}

void CreativeScreen::OnRecentButtonPressed() {
    OnPublishedButtonPressed();
}

LevelInfoItem* CreativeScreen::NextRow(std::vector<engine::Handle<LevelInfoItem>>& pool, size_t index) {
    while (index < pool.size() && !pool[index])
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    if (index < pool.size()) return pool[index].Get();
    engine::GameObject* parent = creativeContent.Get();
    auto source = engine::Resources::LoadTemplate(rowTemplate);
    if (!parent || !source) return nullptr;
    engine::GameObject* made = engine::Instantiate(*source, &parent->GetTransform());
    auto* row = made ? made->GetComponent<LevelInfoItem>() : nullptr;
    if (!row) return nullptr;
    made->SetName("LevelInfoItem" + std::to_string(index));
    pool.emplace_back(row);
    return row;
}

void CreativeScreen::HideRows(std::vector<engine::Handle<LevelInfoItem>>& pool, size_t from) {
    for (size_t i = from; i < pool.size(); ++i)
        if (LevelInfoItem* row = pool[i].Get()) row->GetGameObject().SetActive(false);
}

void CreativeScreen::ShowEmptyText(bool shown, const std::string& key) {
    engine::GameObject* label = emptyText.Get();
    if (!label) return;
    label->SetActive(shown);
    if (auto* text = label->GetComponent<engine::Text>()) text->text = Localization::GetTextWithID(key);
}

void CreativeScreen::RefreshDraftList() {
    HideRows(onlineItems, 0);
    LevelLoader* store = LevelLoader::Instance();
    if (store) store->SetShownTab(TabName(Tab::DRAFTS));
    const std::vector<std::string> names = store ? store->SavedLevels() : std::vector<std::string>{};
    size_t used = 0;
    for (const std::string& name : names) {
        LevelInfoItem* row = NextRow(draftItems, used);
        if (!row) break;
        ++used;
        const bool passable = store->IsLevelPassable(name);
        row->levelID = name;
        row->SetLevelName(name);
        row->SetSubName(Localization::GetTextWithID("UI_DRAFT"));
        row->SetAvatar("");
        row->SetVotesShown(false);
        row->SetWarningIcon(!passable);
        row->SetReadyIcon(passable);
        row->buttonPressedEvent = [this](const std::string& id) { OnPreviewLevelButtonPressed(id); };
        row->GetGameObject().SetActive(true);
    }
    HideRows(draftItems, used);
    ShowEmptyText(used == 0, "UI_NO_LEVELS");
}

void CreativeScreen::Sound(SoundIDs id) {
    GameSystem::Instance().TriggerButtonPressedSFX(static_cast<int>(id));
}

void CreativeScreen::PlayRefusal() {
    SoundSystem::Play(SoundIDs::SFX_FAILED);
    GameSystem::Instance().TriggerHaptic(Corvane::UIFeedbackType::Error);
}

void CreativeScreen::ShowMessage(const std::string& key) {
    lastMessage = key;
    const std::string text = Localization::GetTextWithID(key);
    if (engine::Text* label = namingMessage.Get()) label->text = text;
    if (CustomizeLevelItem* popup = previewPopup.Get())
        if (engine::Text* label = popup->statusText.Get()) label->text = text;
    // An open popup shows the message itself; the passing warning is for the screen without one.
    const CustomizeLevelItem* popup = previewPopup.Get();
    if (IsNamingShown() || (popup && popup->IsShown())) return;
    if (Warning* toast = Warning::Instance()) toast->TriggerText(text);
}

void CreativeScreen::ShowNaming(bool shown) {
    SetShown(namingPopup, shown);
    if (!shown)
        if (engine::InputField* field = inputField.Get(); field && field->IsFocused()) field->OnDeselect();
}

bool CreativeScreen::IsNamingShown() const {
    const engine::GameObject* popup = namingPopup.Get();
    return popup && popup->ActiveSelf();
}

void CreativeScreen::OnCreateNewContentPressed() {
    Sound(SoundIDs::UI_ACCEPT);
    levelName.clear();
    lastMessage.clear();
    if (engine::Text* label = namingMessage.Get()) label->text.clear();
    ShowNaming(true);
    if (engine::InputField* field = inputField.Get()) {
        field->SetText("", false);
        field->Focus();
    }
    if (engine::Text* counter = limitCharacter.Get()) counter->text = Counter("");
}

void CreativeScreen::OnNamingInputChange(const std::string& text) {
    levelName = text;
    if (engine::InputField::CodePoints(text) > static_cast<size_t>(MAX_CHARACTER)) {
        levelName = engine::InputField::CutToCodePoints(text, MAX_CHARACTER);
        if (engine::InputField* field = inputField.Get()) field->SetText(levelName, false);
    }
    if (engine::Text* counter = limitCharacter.Get()) counter->text = Counter(levelName);
}

void CreativeScreen::OnNamingConfirmButtonPressed() {
    std::string kept;
    const std::string error = ValidateInput(levelName, &kept);
    if (!error.empty()) {
        PlayRefusal();
        ShowMessage(error);
        return;
    }
    GameSystem::Instance().TriggerHaptic(Corvane::UIFeedbackType::Success);
    levelName = kept;
    ShowNaming(false);
    Corvane::TrackingManager::SendEvent("create_custom_level");
    if (LevelLoader* store = LevelLoader::Instance()) store->SetEditLevelName(kept);
    if (openEditor) openEditor(kept, false);
}

void CreativeScreen::OnNamingCancelButtonPressed() {
    Sound(SoundIDs::UI_BACK);
    ShowNaming(false);
}

void CreativeScreen::OnPreviewLevelButtonPressed(const std::string& name) {
    CustomizeLevelItem* popup = previewPopup.Get();
    const LevelLoader* store = LevelLoader::Instance();
    if (!popup || !store || !store->IsLevelExists(name)) return;
    Sound(SoundIDs::UI_ACCEPT);
    activeLevelID.clear();
    levelName = oldLevelName = name;
    lastMessage.clear();
    if (engine::Text* label = popup->statusText.Get()) label->text.clear();
    popup->levelID = name;
    popup->SetTitle(name);
    popup->SetAuthor(Localization::GetTextWithID("UI_YOU"));
    popup->SetPicture("");
    popup->ActiveOnlineGroup(false);
    popup->ActiveLocalGroup(true);
    const bool passable = store->IsLevelPassable(name);
    popup->ShowBanners(!passable, passable);
    popup->SetActiveSubmitButton(passable);
    popup->Show(true);
}

void CreativeScreen::OnFinishEditInput(const std::string& text) {
    CustomizeLevelItem* popup = previewPopup.Get();
    if (!popup || !popup->IsShown()) return;
    std::string kept;
    const std::string error = ValidateInput(text, &kept, oldLevelName);
    if (kept == oldLevelName) {
        popup->SetTitle(oldLevelName);  // the field shows the name as kept, trimmed
        return;
    }
    if (!error.empty()) {
        PlayRefusal();
        ShowMessage(error);
        return;
    }
    GameSystem::Instance().TriggerHaptic(Corvane::UIFeedbackType::Success);
    LevelLoader* store = LevelLoader::Instance();
    if (store && store->Rename(oldLevelName, kept)) {
        store->SaveData();
        oldLevelName = levelName = kept;
        popup->levelID = kept;
        popup->SetTitle(kept);
        lastMessage.clear();
        if (engine::Text* label = popup->statusText.Get()) label->text.clear();
        RefreshDraftList();
        return;
    }
    popup->SetTitle(oldLevelName);
    levelName = oldLevelName;
}

void CreativeScreen::OnDeselectInput(const std::string& /*text*/) {
    if (CustomizeLevelItem* popup = previewPopup.Get()) popup->SetTitle(oldLevelName);
}

void CreativeScreen::OnLevelButtonPressed(const std::string& name, bool isPlayMode) {
    if (isCreativeState && !isCreativeState()) return;
    Sound(SoundIDs::UI_ACCEPT);
    if (LevelLoader* store = LevelLoader::Instance()) store->SetEditLevelName(name);
    if (openEditor) openEditor(name, isPlayMode);
}

void CreativeScreen::OnDeleteLevelButtonPressed(const std::string& name) {
    Sound(SoundIDs::UI_RESET);
    if (LevelLoader* store = LevelLoader::Instance()) {
        store->DeleteLevel(name);
        store->SaveData();
    }
    if (CustomizeLevelItem* popup = previewPopup.Get()) popup->Show(false);
    RefreshDraftList();
    Corvane::TrackingManager::SendEvent("delete_custom_level");
}

void CreativeScreen::OnLevelSubmitButtonPressed(const std::string& name) {
    if (!Corvane::GameApplication::IsInternetConnected()) {
        PlayRefusal();
        ShowMessage("UI_NO_INTERNET_CONNECTED");
        return;
    }
    Sound(SoundIDs::UI_ACCEPT);
    Corvane::TrackingManager::SendEvent("submit_custom_level");
    // The publisher checks the draft (passable, its name), takes the picture and keeps the draft until
    // everything is on the server; Update shows its progress.
    DrawPuzzle3DGame::Editor::DraftPublisher& publisher =
        DrawPuzzle3DGame::Editor::DraftPublisher::Instance();
    if (!publisher.Publish(name) && !publisher.IsRunning()) {
        PlayRefusal();
        ShowMessage(publisher.CurrentStatus().messageKey);
        return;
    }
    publishing = true;
    UpdatePublishing();
}

void CreativeScreen::UpdatePublishing() {
    if (!publishing) return;
    DrawPuzzle3DGame::Editor::DraftPublisher& publisher =
        DrawPuzzle3DGame::Editor::DraftPublisher::Instance();
    publisher.Tick();
    const auto& status = publisher.CurrentStatus();
    CustomizeLevelItem* popup = previewPopup.Get();
    if (publisher.IsRunning()) {
        std::string line = Localization::GetTextWithID("UI_UPLOADING");
        if (size_t slot = line.find("{0}"); slot != std::string::npos)
            line.replace(slot, 3, std::to_string(static_cast<int>(status.progress * 100)));
        if (engine::Text* label = popup ? popup->statusText.Get() : nullptr) label->text = line;
        return;
    }
    publishing = false;
    if (status.state == DrawPuzzle3DGame::Editor::DraftPublisher::State::DONE) {
        if (popup) popup->Show(false);
        RefreshDraftList();
        ShowMessage(status.messageKey);
        return;
    }
    PlayRefusal();
    ShowMessage(status.messageKey);
}

void CreativeScreen::OnClosePreviewPopup() {
    Sound(SoundIDs::UI_BACK);
    if (CustomizeLevelItem* popup = previewPopup.Get()) popup->Show(false);
}

std::string CreativeScreen::StateJson() {
    const CreativeScreen* screen = instance;
    if (!screen || !screen->GetGameObject().ActiveInHierarchy()) return {};
    nlohmann::json rows = nlohmann::json::array();
    const bool drafts = screen->CurrentTab() == Tab::DRAFTS;
    for (const auto& handle : drafts ? screen->draftItems : screen->onlineItems) {
        const LevelInfoItem* row = handle.Get();
        if (!row || !row->GetGameObject().ActiveSelf()) continue;
        rows.push_back({{"id", row->levelID},
                        {"name", row->ShownName()},
                        {"creator", row->SubNameText()},
                        {"votes", row->LikeCount()},
                        {"picture", row->Avatar()}});
    }
    const CustomizeLevelItem* popup = screen->previewPopup.Get();
    nlohmann::json out{
        {"tab", TabName(screen->CurrentTab())},
        {"rows", std::move(rows)},
        {"naming", screen->IsNamingShown()},
        {"preview", popup && popup->IsShown() ? nlohmann::json(popup->levelID) : nlohmann::json()},
        {"message", screen->lastMessage}};
    return out.dump();
}

}  // namespace OstrilonGame
