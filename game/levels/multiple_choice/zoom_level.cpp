// MultipleChoice::ZoomLevel: reading the picture and its close-up, and the zoom out before the win.
#include "game/levels/multiple_choice/zoom_level.h"

#include "game/core/game_system.h"
#include "game/levels/multiple_choice/choice_data.h"

namespace MultipleChoice {

// Shows a picture as a close-up and holds back the win until it has zoomed out. LoadData puts the
// sprite on the zoom item or leaves a reason in dataError, which InitOptions turns into a refusal
// instead of a question. TriggerWin and TriggerLose share hasResult, so the first result stands.
void ZoomLevel::LoadData(const std::vector<std::string>& tokens, int numTokens) {
    auto zoom = ReadZoomData(tokens, numTokens, &dataError);
    if (!zoom) return;
    engine::Sprite picture = engine::Sprite::Load(std::string(TEXTURE_PATH) + zoom->picture);
    if (!picture.Valid()) {
        dataError = "no picture \"" + std::string(TEXTURE_PATH) + zoom->picture + "\"";
        return;
    }
    if (ZoomItem* zoomItem = item.Get())
        zoomItem->Init(picture, zoom->offset, engine::Vector2(zoom->scale, zoom->scale));
    else
        dataError = "it has no zoom item";
}

void ZoomLevel::BeginLevel(bool isRefresh) {
    // Cleared before the base call, so an error from an earlier run cannot refuse this one.
    dataError.clear();
    if (!data) dataError = "it has no data text";
    Level::BeginLevel(isRefresh);
    hasResult = false;
}

void ZoomLevel::InitOptions() {
    // The question is about the picture: without it there is nothing fair to ask.
    if (!dataError.empty()) {
        key = QuestionKey(OstrilonGame::GameSystem::Instance().GetLevelName());
        Refuse(dataError);
        return;
    }
    Level::InitOptions();
}

void ZoomLevel::TriggerWin() {
    if (hasResult) return;
    hasResult = true;
    if (host) host->SetHint(Base::LevelHost::Hint::OFF);
    // The win waits for the zoom item; without one there is no zoom to wait for, so the level wins
    // at once.
    if (ZoomItem* zoomItem = item.Get())
        zoomItem->TriggerZoom();
    else
        SetWin();
}

void ZoomLevel::TriggerLose() {
    if (hasResult) return;
    hasResult = true;
    if (host) host->SetHint(Base::LevelHost::Hint::OFF);
    SetLose();
}

}  // namespace MultipleChoice
