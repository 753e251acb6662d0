// MultipleChoice::Level: the question, the shuffled answers, the hint timer and the result.
#include "game/levels/multiple_choice/choice_level.h"

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/text_label.h"
#include "game/core/game_system.h"
#include "game/levels/hint_view.h"
#include "game/levels/multiple_choice/choice_data.h"
#include "game/levels/multiple_choice/option_item.h"
#include "game/levels/shuffle.h"
#include "game/localisation/localization.h"
#include "game/sound/sound_system.h"
#include "game/ui/ui_manager.h"

namespace MultipleChoice {

namespace {
// Takes a question from its start to its result. BeginLevel clears the old result and calls
// InitOptions, which checks the content, shows the question and spawns the answers, with failures
// going through Refuse. A tap returns through the answer's OptionTapEvent to OnOptionTap, which
// tints the card, plays a sound and calls TriggerWin or TriggerLose. They share hasResult: once it
// is set, further taps, results and the hint timer have no effect.
std::string Text(std::string_view id) {
    return OstrilonGame::Localization::GetTextWithID(id);
}
}  // namespace

void Level::BeginLevel(bool isRefresh) {
    hasResult = false;
    hintTicker = 0;
    LevelGeneric::BeginLevel(isRefresh);
    InitOptions();
}

void Level::Refuse(const std::string& why) {
    // The first reason stands; later ones are neither logged nor kept.
    if (!refusal.empty()) return;
    refusal = why;
    engine::Log::Error(TAG, "level \"" + key + "\" refused: " + why);
}

void Level::InitOptions() {
    // The key comes first because Refuse logs it and the text lookups are built on it.
    key = QuestionKey(OstrilonGame::GameSystem::Instance().GetLevelName());
    if (positions.size() != 4) Refuse("it has " + std::to_string(positions.size()) + " answer places, not 4");
    if (std::string missing = CheckQuestionTexts(key, Text); !missing.empty()) Refuse(missing);
    auto source = optionTemplate.Get();
    if (!source) Refuse("no answer template \"" + optionTemplate.path + "\"");
    // The checks above all run before this exit, so a level that fails one shows no question and
    // spawns nothing.
    if (!refusal.empty()) return;
    if (engine::TextLabel* label = question.Get()) label->text = Text(key);
    // Maps answer id to position index: with {2, 0, 3, 1} the right answer, id 0, stands at
    // positions[2].
    places = Base::ShuffledIndices(4, engine::Random::Default());
    for (int i = 0; i < 4; ++i) {
        engine::GameObject* placeObject =
            positions[static_cast<size_t>(places[static_cast<size_t>(i)])].Get();
        engine::Transform* place = placeObject ? &placeObject->GetTransform() : nullptr;
        if (!place) {
            Refuse("answer place " + std::to_string(places[static_cast<size_t>(i)]) + " is missing");
            return;
        }
        auto* option = dynamic_cast<OptionItem*>(
            SpawnItem(*source, &GetTransform(), place->Position(), place->Rotation()));
        if (!option) {
            Refuse("the answer template \"" + optionTemplate.path + "\" has no MultipleChoice.OptionItem");
            return;
        }
        option->GetGameObject().SetName(std::string("Answer_") + ANSWER_LETTERS[i]);
        option->Setup(i, Text(key + "_" + ANSWER_LETTERS[i]));
        // The callback holds a handle instead of a bare pointer, so a tap does nothing once the
        // level is gone.
        option->OptionTapEvent = [handle = engine::Handle<Level>(this)](int id) {
            if (Level* self = handle.Get()) self->OnOptionTap(id);
        };
        // Added in id order, which keeps the index in options equal to the answer's id.
        options.emplace_back(option);
    }
}

int Level::PlaceOf(int id) const {
    // Before the shuffle has run places is empty, and every id gives -1.
    return id >= 0 && static_cast<size_t>(id) < places.size() ? places[static_cast<size_t>(id)] : -1;
}

void Level::OnOptionTap(int id) {
    if (hasResult || !processTouch) return;
    for (auto& handle : options) {
        // Only the tapped card is tinted, so a wrong tap does not reveal the right answer.
        if (OptionItem* option = handle.Get(); option && option->ID() == id) option->MarkResult(id == 0);
    }
    OstrilonGame::SoundSystem::Play(id == 0 ? OstrilonGame::SoundIDs::SFX_SUCCESS
                                            : OstrilonGame::SoundIDs::SFX_FAILED);
    if (id == 0)
        TriggerWin();
    else
        TriggerLose();
}

void Level::TriggerWin() {
    // Tested again although OnOptionTap did so, because Reflect also exposes this method by name
    // and it can be reached without a tap.
    if (hasResult) return;
    hasResult = true;
    if (host) host->SetHint(Base::LevelHost::Hint::OFF);
    SetWin();
}

void Level::TriggerLose() {
    if (hasResult) return;
    hasResult = true;
    if (host) host->SetHint(Base::LevelHost::Hint::OFF);
    SetLose();
}

void Level::UpdateLevel(float dt) {
    LevelGeneric::UpdateLevel(dt);
    // The ticker stops once it reaches the limit, so the hint is switched on once per start: with
    // steps of 0.5 s, on the third.
    if (hasResult || !host || hintTicker >= HINT_TIMER) return;
    hintTicker += dt;
    if (hintTicker >= HINT_TIMER) host->SetHint(Base::LevelHost::Hint::ON);
}

void Level::TriggerTutorial() {
    auto* ui = OstrilonGame::UIManager::Instance();
    if (!ui) return;
    ui->PushView(HINT_VIEW, OstrilonGame::UILayer::OVERLAY,
                 [handle = engine::Handle<Level>(this)](OstrilonGame::UIView* view) {
                     Level* self = handle.Get();
                     auto* hint = dynamic_cast<OstrilonGame::HintView*>(view);
                     if (!self || !hint) return;
                     hint->SetContent(Text(self->Key() + "_HINT"));
                     self->isHintDisplayed = true;
                 });
}

}  // namespace MultipleChoice
