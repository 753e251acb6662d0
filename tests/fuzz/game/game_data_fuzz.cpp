// Feeds arbitrary bytes to the game's data-file readers: the INI reader with the mode reader and the
// editor's item catalogue and the shop catalogue, the record lengths of the item catalogue, the level
// collection and the remote configuration. They must refuse or read, never crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/log.h"
#include "formats/level_text.h"
#include "game/model/editor_catalog.h"
#include "game/model/game_config.h"
#include "game/model/ini_reader.h"
#include "game/model/level_collection.h"
#include "game/model/mode_data.h"
#include "game/model/shop_catalog.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    static bool once = [] {
        engine::Log::SetStderrEnabled(false);
        return true;
    }();
    (void)once;
    if (auto doc = OstrilonGame::IniReader{}.Parse(text, &error)) {
        OstrilonGame::ReadModes(*doc, &error);
        DrawPuzzle3DGame::Editor::EditorCatalog catalog;
        catalog.Load(*doc, *doc);
        for (int i = 0; i < catalog.EditorCatalogsCount(); ++i) {
            const auto* tab = catalog.GetEditorCatalogData(i);
            if (!tab || catalog.GetEditorCatalogData(tab->name) == nullptr) std::abort();
            if (const auto* items = catalog.GetEditorItemList(tab->name)) {
                for (const auto& item : *items)
                    if (!catalog.GetEditorItemData(item.name)) std::abort();
            }
        }
        // Every item kept is listed under its category, which exists.
        OstrilonGame::ShopCatalog shop;
        shop.Load(*doc, *doc, nullptr);
        for (const auto& item : shop.Items()) {
            const auto* list = shop.ItemsOf(item.category);
            if (!shop.FindCategory(item.category) || !list || shop.FindItem(item.name) != &item) std::abort();
        }
    }
    formats::ReadItemRecordFields(text, &error);
    if (auto collection = OstrilonGame::LevelCollection::Parse(text, &error)) {
        for (const auto& item : collection->Items())
            (void)collection->Find(item.name);
    }
    std::vector<std::string> warnings;
    OstrilonGame::GameConfig::Parse(text, &error, &warnings);
    return 0;
}
