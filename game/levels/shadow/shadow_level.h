// Shadow::Level and Shadow::LevelItem: pictures laid out in slots, the shadows of some of them swaying
// above; the player taps the pictures whose shadows are shown.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/template_ref.h"
#include "engine/core/transform.h"
#include "game/levels/level_generic.h"

namespace Shadow {

class Level;
class ShadowItem;

/// Every item of the shadow mode derives from it.
class LevelItem : public Base::LevelItemGeneric<Level, LevelItem> {};

/// The level object of a shadow scene. Its data text names the pictures and the shadows (ReadShadowData);
/// the first picture tapped that has no shadow loses, the last one that has wins. Main thread only.
class Level : public Base::LevelGeneric<Level, LevelItem> {
public:
    /// Pictures are sprites of the picture atlas, addressed by id.
    static constexpr const char* ICON_PATH = "Art/emoji/";

    template <typename B>
    static void Reflect(B& b) {
        b.template Base<Base::Level>();
        b.Field("shadowPref", &Level::shadowPref)
            .Field("bigImagePref", &Level::bigImagePref)
            .Field("smallImagePref", &Level::smallImagePref)
            .Field("shadowParent", &Level::shadowParent)
            .Field("itemParent", &Level::itemParent)
            .Field("groupx2", &Level::groupx2)
            .Field("groupx3", &Level::groupx3)
            .Field("groupx6", &Level::groupx6);
    }

    using LevelGeneric::LoadData;
    /// Lays out the pictures and the shadows; malformed data is logged and lays out nothing.
    void LoadData(const std::vector<std::string>& tokens, int numTokens) override;
    void BeginLevel(bool isRefresh) override;

    /// A picture was chosen: false (and the level lost) when no shadow has that id; otherwise the shadow
    /// lights up, and the last right one wins.
    bool ActiveImage(const std::string& id);

    /// Whether a sprite of ICON_PATH exists for `id`.
    static bool PictureExists(std::string_view id);

    int ResultCount() const { return resultCount; }
    int CorrectCount() const { return correctCount; }
    /// The slot group the last data text used (groupx2, groupx3 or groupx6), or null.
    engine::GameObject* UsedGroup() const { return usedGroup.Get(); }

    engine::TemplateRef shadowPref;
    engine::TemplateRef bigImagePref;
    engine::TemplateRef smallImagePref;
    engine::Handle<engine::GameObject> shadowParent;
    engine::Handle<engine::GameObject> itemParent;
    engine::Handle<engine::GameObject> groupx2;
    engine::Handle<engine::GameObject> groupx3;
    engine::Handle<engine::GameObject> groupx6;

private:
    void SpawnPictures(const std::vector<std::string>& ids);
    void SpawnShadows(const std::vector<std::string>& ids);

    int resultCount = 0;
    int correctCount = 0;
    std::map<std::string, engine::Handle<ShadowItem>> cachedShadow;
    engine::Handle<engine::GameObject> usedGroup;
};

}  // namespace Shadow
