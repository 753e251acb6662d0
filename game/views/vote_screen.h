// VoteScreen: the panel shown after a community level was won: the level's row, a vote button and,
// after a moment, a skip button.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "game/views/level_info_item.h"

namespace OstrilonGame {

/// On the panel "VoteView" of "UI/Views/Home"; the row is made from rowTemplate into "Panel/LevelInfoSlot"
/// when it awakes. The home view calls InitVoteInfo on entering its vote state and sets onDone, which
/// runs once when the player voted (and the vote was answered) or skipped. One vote per level: a level
/// already voted for shows its liked heart and no vote button. Main thread only.
class VoteScreen : public engine::Component {
public:
    static constexpr float SKIP_TIMER = 0.5f;
    static constexpr float ADD_VOTE_TIMER = 1.0f;

    template <typename B>
    static void Reflect(B& b) {
        b.Field("rowTemplate", &VoteScreen::rowTemplate)
            .Method("OnVoteButtonPressed", &VoteScreen::OnVoteButtonPressed)
            .Method("OnSkipVoteButtonPressed", &VoteScreen::OnSkipVoteButtonPressed);
    }

    void Awake() override;
    void Update() override;

    /// Fills the row from the active level's cached record; false (nothing shown) when the active level
    /// has no server id or no record.
    bool InitVoteInfo();
    void OnVoteButtonPressed();
    void OnSkipVoteButtonPressed();
    LevelInfoItem* Row() const { return levelInfo.Get(); }

    std::function<void()> onDone;
    std::string rowTemplate = "UI/Templates/LevelInfoItem";

private:
    void SendVote();
    void OnVotedCallback(bool counted);
    void Done();

    engine::Handle<LevelInfoItem> levelInfo;
    engine::Handle<engine::GameObject> voteButton, noThanksButton;
    std::string levelID;
    float ticker = 0;
    bool voting = false, voted = false, finished = true;
};

}  // namespace OstrilonGame
