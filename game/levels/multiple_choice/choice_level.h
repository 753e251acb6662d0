// MultipleChoice::Level and MultipleChoice::LevelItem: a localised question with four answers in shuffled
// places; the answer keyed "_A" wins, any other loses at once.
#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/template_ref.h"
#include "game/levels/level_generic.h"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine

namespace MultipleChoice {

class Level;
class OptionItem;

/// Every item of the multiple-choice mode derives from it.
class LevelItem : public Base::LevelItemGeneric<Level, LevelItem> {};

/// The level object of a multiple-choice scene. At the start it shows the question keyed by the level's
/// name in upper case and makes four answers from `optionTemplate`, keyed KEY_A to KEY_D, at the four
/// `positions` in shuffled order (drawn from engine::Random::Default()). A level whose texts are missing, or
/// that has other than four positions, is refused: it logs why and offers no answers. The hint buttons
/// appear HINT_TIMER seconds after the start. Main thread only.
class Level : public Base::LevelGeneric<Level, LevelItem> {
public:
    static constexpr float HINT_TIMER = 1.5f;
    static constexpr const char* HINT_VIEW = "UI/Views/Hint";
    static constexpr const char* TAG = "MultipleChoice";

    template <typename B>
    static void Reflect(B& b) {
        b.template Base<Base::Level>();
        b.Field("positions", &Level::positions)
            .Field("question", &Level::question)
            .Field("optionTemplate", &Level::optionTemplate)
            .Field("autoAddLevelItems", &Level::autoAddLevelItems);
        b.Method("TriggerWin", &Level::TriggerWin).Method("TriggerLose", &Level::TriggerLose);
    }

    bool HasTutorial() const override { return true; }
    void TriggerTutorial() override;
    void BeginLevel(bool isRefresh) override;
    void UpdateLevel(float dt) override;

    /// Right answer: the result is set and the level wins.
    virtual void TriggerWin();
    /// Wrong answer: the result is set and the level loses.
    virtual void TriggerLose();
    /// Shows the question and makes the four answers (see the class comment).
    virtual void InitOptions();
    /// An answer was tapped: id 0 wins, any other loses. Ignored once there is a result.
    virtual void OnOptionTap(int id);

    /// The key of the level's texts (its name in upper case).
    const std::string& Key() const { return key; }
    /// Why the level's content was refused; empty when it plays.
    const std::string& Refusal() const { return refusal; }
    bool HasResult() const { return hasResult; }
    /// The answers by id (0 is the right one); empty while none were made.
    const std::vector<engine::Handle<OptionItem>>& Options() const { return options; }
    /// The index into `positions` where answer `id` stands, or -1.
    int PlaceOf(int id) const;

    std::vector<engine::Handle<engine::GameObject>> positions;
    engine::Handle<engine::TextLabel> question;
    engine::TemplateRef optionTemplate;
    bool isHintDisplayed = false;
    bool hasResult = false;
    float hintTicker = 0;

protected:
    /// Refuses the level's content: logs `why` once and keeps it for the dump.
    void Refuse(const std::string& why);

    std::string key;
    std::string refusal;
    std::vector<engine::Handle<OptionItem>> options;
    std::vector<int> places;
};

}  // namespace MultipleChoice
