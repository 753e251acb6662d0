// CustomizeLevelItem: the creative screen's preview popup for a draft (rename, edit, test play, delete,
// publish) or a community level (play, edit when it is one's own).
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"

namespace OstrilonGame {

/// On the popup object "PreviewPopup" of the creative screen; children found by name when it awakes. The
/// screen connects the callbacks and shows or hides the popup. Main thread only.
class CustomizeLevelItem : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Method("OnEditPressed", &CustomizeLevelItem::OnEditPressed)
            .Method("OnPlayTestPressed", &CustomizeLevelItem::OnPlayTestPressed)
            .Method("OnDeletePressed", &CustomizeLevelItem::OnDeletePressed)
            .Method("OnSubmitPressed", &CustomizeLevelItem::OnSubmitPressed)
            .Method("OnPlayOnlinePressed", &CustomizeLevelItem::OnPlayOnlinePressed)
            .Method("OnEditOnlinePressed", &CustomizeLevelItem::OnEditOnlinePressed)
            .Method("OnChallengePressed", &CustomizeLevelItem::OnChallengePressed);
    }

    void Awake() override { Bind(); }
    /// Finds the children (once); the popup starts hidden, so the screen binds it before first use.
    void Bind();

    /// The level's name as last accepted (a refused rename does not change it).
    std::string ShownName() const;
    void SetTitle(const std::string& name);
    void SetAuthor(const std::string& name);
    void SetPicture(const std::string& sprite);
    /// Shows the submit button and hides the play-test button, or the reverse.
    void SetActiveSubmitButton(bool on);
    void ActiveOnlineGroup(bool on);
    void ActiveLocalGroup(bool on);
    void ShowBanners(bool warning, bool ready);
    /// Own published levels show edit online instead of play online.
    void ShowOwnOnlineButtons(bool own);
    void Show(bool shown);
    bool IsShown() const;

    void OnEditPressed();
    void OnPlayTestPressed();
    void OnDeletePressed();
    void OnSubmitPressed();
    void OnPlayOnlinePressed();
    void OnEditOnlinePressed();
    void OnChallengePressed();

    engine::Handle<engine::Text> levelName, authorName, statusText;
    engine::Handle<engine::InputField> nameInput;
    engine::Handle<engine::UiImage> picture;
    engine::Handle<engine::GameObject> warningBanner, readyBanner, submitButton, playTestButton,
        MyOnlineButtons, onlinePlayButton, localButtons, onlineGroup, localGroup;
    std::string levelID;

    std::function<void(const std::string& name, bool isPlayMode)> buttonPressedAction;
    std::function<void(const std::string& name)> deleteButtonPressedAction;
    std::function<void(const std::string& name)> submitButtonPressedAction;
    std::function<void(const std::string& id, bool isPlayMode)> onlineButtonPressedAction;
    std::function<void(const std::string& id)> challengeButtonPressedAction;
};

}  // namespace OstrilonGame
