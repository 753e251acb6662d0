// HomeScene and HomeCharacter: the scene "home" (a small room, the character, the camera views) and the
// character's speech and IQ bubbles.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/task.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/ui/text.h"
#include "game/core/item_loader.h"
#include "game/model/shop_item_data.h"

namespace OstrilonGame {

/// The character of the home room. Its speech bubble and IQ bubble are widgets of the home view that
/// float over its head (BindBubbles); without them every call only keeps the values. It wears the shop's
/// worn outfit under `display` (hats and glasses through the outfit's ItemLoaders), and a second copy,
/// the preview outfit, shows what the shop previews while ActivePreview is on. Main thread only.
class HomeCharacter : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("display", &HomeCharacter::display);
    }
    static constexpr float AUTO_HIDE_SECONDS = 2.5f;
    static constexpr const char* MAIN_CATEGORY = "main";

    void Start() override;
    /// Wears `item`: an outfit replaces the worn one (nothing for the one worn, or a model that does not
    /// load); a hat or glasses go to the worn outfit's loaders of that category.
    void RefreshLoader(const ShopItemData* item);
    /// The same on the preview outfit; a hat or glasses are shown on a copy of the worn outfit.
    void RefreshPreviewModel(const ShopItemData* item);
    /// The preview outfit becomes what the character wears, item for item.
    void RefreshMainPreview();
    bool ActivePreview() const { return activePreview; }
    /// Shows the preview outfit (true) or the worn one (false), never both.
    void ActivePreview(bool value);
    void ActiveNormalItem();
    /// The worn outfit, or none before the first dressing.
    const ShopItemData* WornOutfit() const { return cachedData ? &*cachedData : nullptr; }
    /// The outfit on show: the preview copy's while preview is on, else the worn one.
    const ShopItemData* ShownOutfit() const {
        const auto& shown = activePreview ? cachedPreviewData : cachedData;
        return shown ? &*shown : nullptr;
    }
    /// The item the shown outfit's first loader of `category` shows, or none.
    const ShopItemData* ShownItem(std::string_view category) const;
    engine::GameObject* WornInstance() const { return cachedItem.Get(); }
    engine::GameObject* PreviewInstance() const { return cachedPreview.Get(); }

    engine::Handle<engine::GameObject> display;

    void BindBubbles(engine::GameObject* iqBubble, engine::GameObject* dialog);
    void Update() override;
    void OnDestroy() override;

    /// Shows `text` in the speech bubble, which hides itself after AUTO_HIDE_SECONDS.
    void TriggerAutoHideText(const std::string& text);
    /// The text id the speech bubble shows after a level; an id without a text shows nothing.
    void SetEndTextID(std::string id);
    /// Shows the end text again in the current language.
    void RefreshContent();
    void HideDialog();
    void ShowIQPoint();
    void HideIQPoint();
    void SetIQPoint(int points);
    /// A short pulse of the IQ bubble (a brain has landed).
    void TriggerIQPoint();
    void RegisterLocalizationChanged();
    void UnRegisterLocalizationChanged();

    bool IsDialogShown() const;
    bool IsIQPointShown() const;
    int IQPoint() const { return iqPoint; }

private:
    engine::Task WaitAndDress();
    /// Instantiates an outfit under `display`; null when its model does not load.
    engine::GameObject* MakeOutfit(const ShopItemData& item, std::vector<engine::Handle<ItemLoader>>& found);
    void InitPreviewModel(const ShopItemData& item);
    std::vector<engine::Handle<ItemLoader>> loaders, previewLoaders;
    engine::Handle<engine::GameObject> cachedItem, cachedPreview;
    std::optional<ShopItemData> cachedData, cachedPreviewData;
    bool activePreview = false;
    engine::GameObject* iqBubble = nullptr;
    engine::GameObject* dialog = nullptr;
    std::string endTextID;
    int iqPoint = 0;
    float dialogTimer = 0;
    float pulse = 0;
    float idle = 0;
    uint64_t languageSubscription = 0;
    bool subscribed = false;
};

/// On the root of the scene "home". The camera follows whichever of the views farVC, nearVC and shopVC
/// has the highest priority, blending over BLEND_SECONDS. Main thread only.
class HomeScene : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("farVC", &HomeScene::farVC)
            .Field("nearVC", &HomeScene::nearVC)
            .Field("shopVC", &HomeScene::shopVC)
            .Field("cameraObject", &HomeScene::cameraObject)
            .Field("previewGroup", &HomeScene::previewGroup)
            .Field("itemsParent", &HomeScene::itemsParent)
            .Field("environment", &HomeScene::environment)
            .Field("character", &HomeScene::character);
    }
    static constexpr float BLEND_SECONDS = 0.6f;
    /// The HomeScene of the loaded scene "home", or null.
    static HomeScene* Find();

    void Start() override;
    void Update() override;

    void TriggerFarCamera() { Activate(farVC.Get()); }
    void TriggerNearCamera() { Activate(nearVC.Get()); }
    void TriggerShopCamera() { Activate(shopVC.Get()); }
    /// The camera view in force: "far", "near", "shop" or "" before the first choice.
    std::string ActiveCamera() const;
    /// Character back at the origin, preview group hidden.
    void ResetPreviewMode();
    void TriggerNormalMode();
    /// Shows `item` on the character's preview outfit and turns preview on.
    void RefreshPreviewLoader(const ShopItemData* item);

    HomeCharacter* Character() const { return character.Get(); }

    engine::Handle<engine::GameObject> farVC, nearVC, shopVC, cameraObject, previewGroup, itemsParent,
        environment;
    engine::Handle<HomeCharacter> character;

private:
    void Activate(engine::GameObject* view);
    engine::GameObject* activeCamera = nullptr;
    engine::Vector3 blendFromPosition;
    engine::Quaternion blendFromRotation;
    float blend = 1;
    int priorityFar = 0, priorityNear = 0, priorityShop = 0;
};

}  // namespace OstrilonGame
