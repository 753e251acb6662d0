// CreativeScreen: the home screen's creative panel: the tabs (your drafts and published levels, the
// community's popular and recent levels), the list rows, the naming popup and the preview popup.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "game/views/customize_level_item.h"
#include "game/views/level_info_item.h"

namespace OstrilonGame {

class LevelLoader;
class GameSystem;

/// On the panel "CreativesView" of "UI/Views/Home"; its children are found by name when it awakes. The
/// home view calls InitCreativeMode when the panel opens and sets the callbacks that leave the screen
/// (openEditor, playActiveLevel). Rows are made from rowTemplate once and reused. Main thread only.
class CreativeScreen : public engine::Component {
public:
    static constexpr int DISPLAY_SIZE = 10;
    static constexpr int MAX_CHARACTER = 30;
    static constexpr float LOADING_TIMER = 0.5f;
    enum class Tab { DRAFTS, PUBLISHED, POPULAR, RECENT };

    template <typename B>
    static void Reflect(B& b) {
        b.Field("rowTemplate", &CreativeScreen::rowTemplate)
            .Method("OnYourLevelsButtonPressed", &CreativeScreen::OnYourLevelsButtonPressed)
            .Method("OnGlobalButtonPressed", &CreativeScreen::OnGlobalButtonPressed)
            .Method("OnDraftButtonPressed", &CreativeScreen::OnDraftButtonPressed)
            .Method("OnPublishedButtonPressed", &CreativeScreen::OnPublishedButtonPressed)
            .Method("OnPopularButtonPressed", &CreativeScreen::OnPopularButtonPressed)
            .Method("OnRecentButtonPressed", &CreativeScreen::OnRecentButtonPressed)
            .Method("OnCreateNewContentPressed", &CreativeScreen::OnCreateNewContentPressed)
            .Method("OnNamingConfirmButtonPressed", &CreativeScreen::OnNamingConfirmButtonPressed)
            .Method("OnNamingCancelButtonPressed", &CreativeScreen::OnNamingCancelButtonPressed)
            .Method("OnClosePreviewPopup", &CreativeScreen::OnClosePreviewPopup);
    }

    /// The error key of a name entered for a new or renamed draft, or "" when it may be used:
    /// "WARN_EMPTY_NAME", "WARN_NAME_EXIST" (a draft of that name, other than `oldName`, exists),
    /// "WARN_DIRTY_WORDS", "WARN_NAME_TOO_LONG", "WARN_NAME_CHARACTERS" (hidden or direction characters).
    /// `*kept` gets the trimmed, composed name that is stored.
    static std::string ValidateInput(std::string_view name, std::string* kept = nullptr,
                                     std::string_view oldName = {});
    static CreativeScreen* Instance() { return instance; }
    /// The automation dump's `creative`: what the screen shows: {"tab", "rows": [{"id", "name", "creator",
    /// "votes", "picture"}], "naming", "preview", "message"}; empty text without a creative screen.
    static std::string StateJson();
    static const char* TabName(Tab tab);

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    /// Entering the creative screen: popups hidden, the tab kept from the last visit shown.
    void InitCreativeMode();
    Tab CurrentTab() const;

    void OnYourLevelsButtonPressed();
    void OnGlobalButtonPressed();
    void OnDraftButtonPressed();
    void OnPublishedButtonPressed();
    void OnPopularButtonPressed();
    void OnRecentButtonPressed();

    // Naming a new draft.
    void OnCreateNewContentPressed();
    void OnNamingInputChange(const std::string& text);
    void OnNamingConfirmButtonPressed();
    void OnNamingCancelButtonPressed();
    bool IsNamingShown() const;

    // The preview popup of a draft.
    void OnPreviewLevelButtonPressed(const std::string& name);
    void OnFinishEditInput(const std::string& text);
    void OnDeselectInput(const std::string& text);
    void OnLevelButtonPressed(const std::string& name, bool isPlayMode);
    void OnDeleteLevelButtonPressed(const std::string& name);
    void OnLevelSubmitButtonPressed(const std::string& name);
    void OnClosePreviewPopup();

    void RefreshDraftList();
    /// The localised text of a key, shown in the open popup and as the passing warning.
    void ShowMessage(const std::string& key);
    const std::string& LastMessage() const { return lastMessage; }
    const std::vector<engine::Handle<LevelInfoItem>>& Rows() const { return draftItems; }

    /// Opens the editor on a draft (isPlayMode: its test play starts at once). Set by the home view.
    std::function<void(const std::string& name, bool isPlayMode)> openEditor;
    /// Whether the home view is on the creative screen (the popups' actions work only there).
    std::function<bool()> isCreativeState;
    /// Publishes a passable draft; set by whoever holds the community session (none: refused).
    std::function<void(const std::string& name)> publishDraft;

    std::string rowTemplate = "UI/Templates/LevelInfoItem";
    static inline int levelsTabID = 0, buttonsTabID = 0;
    std::string levelName, oldLevelName;
    int pageNumber = -1;

private:
    LevelInfoItem* NextRow(std::vector<engine::Handle<LevelInfoItem>>& pool, size_t index);
    void HideRows(std::vector<engine::Handle<LevelInfoItem>>& pool, size_t from);
    void LightTabs();
    /// The published, popular or recent list from the community session's records.
    void RefreshOnlineList();
    void ShowEmptyText(bool shown, const std::string& key);
    void ShowNaming(bool shown);
    void PlayRefusal();

    static inline CreativeScreen* instance = nullptr;
    engine::Handle<engine::GameObject> namingPopup, creativeContent, emptyText, createButton;
    engine::Handle<engine::GameObject> yourLevels, globalLevels, draftLevels, publishedLevels, popularLevels,
        recentLevels, yourGroup, globalGroup;
    engine::Handle<engine::InputField> inputField;
    engine::Handle<engine::Text> limitCharacter, namingMessage;
    engine::Handle<engine::ScrollRect> scroller;
    engine::Handle<CustomizeLevelItem> previewPopup;
    std::vector<engine::Handle<LevelInfoItem>> draftItems, onlineItems;
    std::string lastMessage;
    bool hooked = false;
};

}  // namespace OstrilonGame
