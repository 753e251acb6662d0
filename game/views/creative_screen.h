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
#include "game/community/online_level.h"
#include "game/sound/sound_ids.h"
#include "game/views/customize_level_item.h"
#include "game/views/level_info_item.h"
#include "game/views/picture_cache.h"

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
    /// The published, popular or recent list: fetched when the level store does not hold the page yet.
    void RefreshOnlineList();
    /// Fills the server rows of the shown list from the level store's records.
    void ShowOnlineRows();
    int VisibleOnlineRows() const;
    void OnPreviewOnlineLevelButtonPressed(const std::string& id);
    void OnPlayOnlineLevel(const std::string& id, bool isPlayMode);
    /// Makes a cached record the active level and plays or edits it.
    void StartOnlineLevel(const std::string& id, bool isPlayMode);
    /// Pull to load more: the list's vertical position (above 1 while pulled past its top).
    void OnScollerValueChange(float x, float y);
    void UpdateScroller(float dt);
    /// 0 popular, 1 recent, 2 own: the list ids of the level store.
    int ShownListID() const;
    /// Whether the next popular page must be asked of the store; otherwise the display moves on.
    bool ShouldRequestMoreLevels(int id);
    /// The popular list's paging over `count` fetched ids: true when the store must fetch more (the
    /// display stays), else `page` moves on to the next DISPLAY_SIZE ids already fetched. Pure.
    static bool NextPopularPage(int count, int& page);
    /// The localised text of a key, shown in the open popup and as the passing warning.
    void ShowMessage(const std::string& key);
    const std::string& LastMessage() const { return lastMessage; }
    const std::vector<engine::Handle<LevelInfoItem>>& Rows() const { return draftItems; }

    /// Opens the editor on a draft (isPlayMode: its test play starts at once). Set by the home view.
    std::function<void(const std::string& name, bool isPlayMode)> openEditor;
    /// Whether the home view is on the creative screen (the popups' actions work only there).
    std::function<bool()> isCreativeState;
    /// Plays the level store's active level. Set by the home view.
    std::function<void()> playActiveLevel;
    /// The sprite path of a community level's picture once it is loaded, else "" (the default picture);
    /// by default from the screen's picture cache.
    std::function<std::string(const OnlineLevel&)> pictureFor;
    PictureCache* Pictures() const { return pictures.get(); }
    std::string activeLevelID;

    std::string rowTemplate = "UI/Templates/LevelInfoItem";
    static inline int levelsTabID = 0, buttonsTabID = 0;
    std::string levelName, oldLevelName;
    int pageNumber = -1;

private:
    LevelInfoItem* NextRow(std::vector<engine::Handle<LevelInfoItem>>& pool, size_t index);
    void HideRows(std::vector<engine::Handle<LevelInfoItem>>& pool, size_t from);
    void LightTabs();
    void ShowEmptyText(bool shown, const std::string& key);
    void ShowNaming(bool shown);
    void PlayRefusal();
    static void Sound(SoundIDs id);

    static inline CreativeScreen* instance = nullptr;
    engine::Handle<engine::GameObject> namingPopup, creativeContent, emptyText, createButton;
    engine::Handle<engine::GameObject> yourLevels, globalLevels, draftLevels, publishedLevels, popularLevels,
        recentLevels, yourGroup, globalGroup;
    engine::Handle<engine::InputField> inputField;
    engine::Handle<engine::Text> limitCharacter, namingMessage;
    engine::Handle<engine::ScrollRect> scroller;
    engine::Handle<CustomizeLevelItem> previewPopup;
    std::vector<engine::Handle<LevelInfoItem>> draftItems, onlineItems;
    void UpdatePublishing();
    void FetchNextPage();
    void FillOnlineRow(LevelInfoItem& row, const OnlineLevel& level);
    void RefreshPictures();
    std::unique_ptr<PictureCache> pictures;
    std::string lastMessage;
    bool hooked = false;
    bool publishing = false;
    // Pull to load more.
    bool isLoading = false, loadingDone = false, shouldRefreshList = false, wasTouched = false;
    float loadingTicker = 0, loadingAnimValue = 0;
    unsigned fetchRun = 0;
};

}  // namespace OstrilonGame
