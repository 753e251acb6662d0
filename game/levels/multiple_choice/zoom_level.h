// MultipleChoice::ZoomLevel: a multiple-choice level whose question is about a close-up of a picture.
#pragma once

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "game/levels/multiple_choice/choice_level.h"
#include "game/levels/multiple_choice/zoom_item.h"

namespace MultipleChoice {

/// Reads its data text (picture name, start scale, offset x and y; see ReadZoomData) and shows the picture
/// "Art/ZoomIn/NAME" on `item` as a close-up. The right answer zooms out to the whole picture, and the level
/// wins when the zoom ends; a wrong answer loses at once. A missing picture or framing refuses the level
/// (logged, no answers). Main thread only.
class ZoomLevel : public Level {
public:
    static constexpr const char* TEXTURE_PATH = "Art/ZoomIn/";
    /// The scene every zoom level plays in: its data text makes the level.
    static constexpr const char* SCENE = "choice_zoom";

    template <typename B>
    static void Reflect(B& b) {
        b.template Base<Level>();
        b.Field("item", &ZoomLevel::item);
    }

    using LevelGeneric::LoadData;
    void LoadData(const std::vector<std::string>& tokens, int numTokens) override;
    void BeginLevel(bool isRefresh) override;
    void InitOptions() override;
    void TriggerWin() override;
    void TriggerLose() override;

    engine::Handle<ZoomItem> item;

private:
    std::string dataError;
};

}  // namespace MultipleChoice
