// LevelInfoItem: one row of the creative screen's lists (a draft or a community level): picture, name,
// sub-title, like count and heart, the completed mark and the draft's ready or warning icon.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace OstrilonGame {

/// Lives on a row made from "UI/Templates/LevelInfoItem" and reused by the creative screen's pools; the
/// children are found by name when it awakes. The screen sets buttonPressedEvent. Main thread only.
class LevelInfoItem : public engine::Component {
public:
    static constexpr size_t MAX_NAME_CHARS = 20;
    static constexpr const char* DEFAULT_AVATAR = "Art/emoji/paintbrush";

    template <typename B>
    static void Reflect(B& b) {
        b.Field("statusIcon", &LevelInfoItem::statusIcon)
            .Field("checkMarkColors", &LevelInfoItem::checkMarkColors)
            .Method("OnButtonPressed", &LevelInfoItem::OnButtonPressed);
    }

    void Awake() override;

    /// Shows a sprite path as the row's picture ("" puts the default picture back).
    void SetAvatar(const std::string& sprite);
    void SetCompleted(bool completed);
    void SetLikeStatus(bool liked);
    void SetWarningIcon(bool shown);
    void SetReadyIcon(bool shown);
    /// Names longer than MAX_NAME_CHARS characters show their first ones and "...".
    void SetLevelName(const std::string& name);
    void SetSubName(const std::string& text);
    void SetLikeCount(int n);
    /// Hides the heart and count (drafts have no votes).
    void SetVotesShown(bool shown);
    engine::Vector3 HeartPosition() const;
    void OnButtonPressed();

    const std::string& Avatar() const { return avatarSprite; }
    std::string ShownName() const;
    std::string SubNameText() const;
    int LikeCount() const { return likes; }

    engine::Handle<engine::UiImage> avatar, heartIcon, checkMarked;
    engine::Handle<engine::Text> levelName, subName, likeCount;
    engine::Handle<engine::GameObject> warningIcon, readyIcon;
    /// Heart colours: 0 not liked, 1 liked. Check mark colours: 0 not completed, 1 completed.
    std::vector<engine::Color> statusIcon{engine::Color{0.75f, 0.77f, 0.84f, 1},
                                          engine::Color{1, 0.33f, 0.4f, 1}};
    std::vector<engine::Color> checkMarkColors{engine::Color{0.75f, 0.77f, 0.84f, 1},
                                               engine::Color{0.3f, 0.78f, 0.4f, 1}};
    std::function<void(const std::string&)> buttonPressedEvent;
    std::string levelID;

private:
    std::string avatarSprite;
    int likes = 0;
};

}  // namespace OstrilonGame
