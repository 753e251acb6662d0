// Dialog: a speech bubble over a 3D text label, filled from a localisation id or a plain text.
#pragma once

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/render/text_label.h"

namespace OstrilonGame {

/// On the bubble's object, with an animator whose bool "show" opens it and whose trigger "active" makes it
/// bounce. `content` is the 3D text label it writes (the first one below it unless set). Main thread only.
class Dialog : public engine::Component {
public:
    template <typename B>
    static void Reflect(B& b) {
        b.Field("content", &Dialog::content).Field("contentID", &Dialog::_contentID);
        b.Method("Show", &Dialog::Show)
            .Method("Hide", &Dialog::Hide)
            .Method("ForceTrigger", &Dialog::ForceTrigger);
        b.Method("RefreshContent", &Dialog::RefreshContent);
    }

    void SetContentID(std::string id) { _contentID = std::move(id); }
    const std::string& ContentID() const { return _contentID; }
    /// Hides for an empty id; shows the id's translation; leaves the bubble as it is when the id has no
    /// translation (the look-up gives the id back) or translates to "none".
    void RefreshContent();
    /// Only puts the text on the label.
    void SetContent(std::string text);
    /// Forgets the id, puts the text on the label and shows the bubble.
    void ShowNonLocalizeText(std::string text);
    void Show();
    void Hide();
    /// Restarts the bounce: resets and fires the trigger "active".
    void ForceTrigger();
    bool IsShowing() const { return isShowing; }
    std::string Content() const;

    void Awake() override;

    engine::Handle<engine::TextLabel> content;

private:
    engine::Animator* Anim() const;
    bool isShowing = false;
    std::string _contentID;
};

}  // namespace OstrilonGame
