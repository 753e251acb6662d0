// VoteScreen: one vote for a community level the player has just won.
#include "game/views/vote_screen.h"

#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/resources.h"
#include "engine/core/time.h"
#include "engine/ui/ui_sprite.h"
#include "game/community/level_loader.h"
#include "game/core/game_system.h"
#include "game/services/logger.h"
#include "game/social/fb_manager.h"
#include "game/sound/sound_system.h"

namespace OstrilonGame {

void VoteScreen::Awake() {
    engine::GameObject& root = GetGameObject();
    voteButton = engine::Handle<engine::GameObject>(root.Find("Panel/VoteButton"));
    noThanksButton = engine::Handle<engine::GameObject>(root.Find("Panel/NoThanksButton"));
    engine::GameObject* slot = root.Find("Panel/LevelInfoSlot");
    auto source = engine::Resources::LoadTemplate(rowTemplate);
    if (!slot || !source) return;
    if (engine::GameObject* made = engine::Instantiate(*source, &slot->GetTransform())) {
        made->SetName("LevelInfo");
        levelInfo = engine::Handle<LevelInfoItem>(made->GetComponent<LevelInfoItem>());
    }
}

bool VoteScreen::InitVoteInfo() {
    const LevelLoader* store = LevelLoader::Instance();
    const OnlineLevel* level =
        store && store->IsOnlineLevel() ? store->FindLevelData(store->ActiveLevelID()) : nullptr;
    if (!level) return false;
    levelID = level->id;
    voted = store->IsVoted(levelID);
    if (LevelInfoItem* row = levelInfo.Get()) {
        row->levelID = levelID;
        row->SetLevelName(level->name);
        row->SetSubName(level->creatorName);
        // The creative screen's picture cache registers a level's picture as a sprite for the whole run.
        const std::string picture = "ugc/" + levelID;
        row->SetAvatar(engine::UiSprites::Find(picture) ? picture : std::string());
        row->SetVotesShown(true);
        row->SetCompleted(true);
        row->SetLikeStatus(voted);
        row->SetLikeCount(level->voteCount);
    }
    if (engine::GameObject* button = voteButton.Get()) button->SetActive(!voted);
    if (engine::GameObject* skip = noThanksButton.Get()) skip->SetActive(false);
    ticker = 0;
    voting = false;
    finished = false;
    return true;
}

void VoteScreen::Update() {
    if (finished) return;
    ticker += engine::Time::UnscaledDeltaTime();
    if (!voting && ticker >= SKIP_TIMER)
        if (engine::GameObject* skip = noThanksButton.Get()) skip->SetActive(true);
    if (voting && voted && ticker >= ADD_VOTE_TIMER) Done();
}

void VoteScreen::OnVoteButtonPressed() {
    if (voting || voted || finished) return;
    voting = true;
    GameSystem::Instance().TriggerButtonPressedSFX(static_cast<int>(SoundIDs::UI_ACCEPT));
    if (engine::GameObject* button = voteButton.Get()) button->SetActive(false);
    // The skip button that has not appeared yet stays hidden while the vote is on its way.
    ticker = std::max(ticker, SKIP_TIMER);
    if (engine::GameObject* skip = noThanksButton.Get()) skip->SetActive(false);
    FBManager* account = FBManager::Instance();
    if (account && !account->IsLoggedIn()) {
        engine::Handle<VoteScreen> self(this);
        account->LoginRequest([self](const Corvane::ServerResult& result) {
            VoteScreen* screen = self.Get();
            if (!screen) return;
            if (result.Success()) return screen->SendVote();
            Corvane::Logger::Warning("Vote: no session (" + result.text + ")");
            screen->Done();
        });
        return;
    }
    SendVote();
}

void VoteScreen::SendVote() {
    LevelLoader* store = LevelLoader::Instance();
    if (!store) return Done();
    engine::Handle<VoteScreen> self(this);
    store->UpVoteLevel(
        levelID,
        [self](const Corvane::ServerResult& result) {
            if (VoteScreen* screen = self.Get()) screen->OnVotedCallback(result.Success());
        },
        true);
}

void VoteScreen::OnVotedCallback(bool counted) {
    const LevelLoader* store = LevelLoader::Instance();
    const OnlineLevel* level = store ? store->FindLevelData(levelID) : nullptr;
    if (LevelInfoItem* row = levelInfo.Get()) {
        row->SetLikeStatus(true);
        if (level) row->SetLikeCount(level->voteCount);
    }
    if (!counted)
        Corvane::Logger::Warning("Vote for " + levelID + " was not confirmed; it stays recorded here");
    SoundSystem::Play(SoundIDs::SFX_POP_BUBBLE);
    GameSystem::Instance().TriggerHaptic(Corvane::UIFeedbackType::Success);
    voted = true;
    ticker = 0;
}

void VoteScreen::OnSkipVoteButtonPressed() {
    if (finished || voting) return;
    GameSystem::Instance().TriggerButtonPressedSFX(static_cast<int>(SoundIDs::UI_ACCEPT));
    Done();
}

void VoteScreen::Done() {
    if (finished) return;
    finished = true;
    voting = false;
    if (onDone) onDone();
}

}  // namespace OstrilonGame
