// Feeds arbitrary bytes to the readers of what the game keeps: "shop.bin", the played-levels record and the
// audio settings of the preferences store. They must refuse or read, never crash; what they read must
// write back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/model/shop_file.h"
#include "game/services/played_levels.h"
#include "game/sound/audio_setting.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::set<OstrilonGame::DataHash> hashes;
    std::string error;
    OstrilonGame::ShopFile::Parse(bytes, hashes, &error);
    std::set<OstrilonGame::DataHash> again;
    if (!OstrilonGame::ShopFile::Parse(OstrilonGame::ShopFile::Serialize(hashes), again, &error) ||
        again != hashes)
        std::abort();
    std::set<std::string> names;
    Corvane::PlayedLevels::Parse(bytes, names);
    if (auto audio = OstrilonGame::AudioSetting::FromJson(bytes)) {
        for (float volume : {audio->sfxVolume, audio->musicVolume, audio->ambVolume})
            if (!(volume >= 0 && volume <= 1)) std::abort();
        if (OstrilonGame::AudioSetting::FromJson(audio->ToJson())->ToJson() != audio->ToJson()) std::abort();
    }
    return 0;
}
