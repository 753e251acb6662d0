// The community list's costs on the main thread: taking 50 decoded row pictures (the decoding runs on
// the picture cache's worker) must add at most 2 ms to any frame, and a browse page of 20 rows must be
// filled and laid out within one frame (16.7 ms) of its answer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/core/component_registry.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/reflect.h"
#include "engine/core/resources.h"
#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/folders.h"
#include "engine/render/image.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_registration.h"
#include "game/views/level_info_item.h"
#include "game/views/picture_cache.h"

namespace {

using Clock = std::chrono::steady_clock;

// 50 pictures as the server serves them: 512 x 512 JPEGs of a drawn level (gradients, a few shapes).
std::filesystem::path MakePictures(OstrilonGame::PictureCache& cache, int count) {
    for (int i = 0; i < count; ++i) {
        engine::Image image(512, 512);
        for (int y = 0; y < 512; ++y)
            for (int x = 0; x < 512; ++x)
                image.pixels[static_cast<size_t>(y) * 512 + x] = {
                    static_cast<uint8_t>(x / 2), static_cast<uint8_t>(y / 2),
                    static_cast<uint8_t>((x * y + i * 37) % 256), 255};
        std::ofstream(cache.FileFor("http://127.0.0.1/p/" + std::to_string(i)), std::ios::binary)
            << image.EncodeJpeg(85);
    }
    return cache.Folder();
}

void BM_FiftyRowPicturesPerFrame(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    const auto folder = std::filesystem::temp_directory_path() / "ostrilon-bench-pictures";
    std::filesystem::remove_all(folder);
    double worstFrameMs = 0;
    {
        OstrilonGame::PictureCache source(folder);
        MakePictures(source, 50);
    }
    for (auto _ : state) {
        OstrilonGame::PictureCache cache(folder);
        double mainThread = 0;
        auto t0 = Clock::now();
        for (int i = 0; i < 50; ++i)
            cache.SpriteFor("bench" + std::to_string(i), "http://127.0.0.1/p/" + std::to_string(i));
        double frame = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        // One Poll per frame, as the creative screen does; between frames the worker decodes.
        while (cache.IsBusy()) {
            t0 = Clock::now();
            cache.Poll();
            frame += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            worstFrameMs = std::max(worstFrameMs, frame);
            mainThread += frame;
            frame = 0;
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        state.SetIterationTime(mainThread / 1000.0);
    }
    state.counters["worst_frame_ms"] = worstFrameMs;
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FiftyRowPicturesPerFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BrowsePageOf20Rows(benchmark::State& state) {
    engine::Log::SetStderrEnabled(false);
    engine::Folders::SetAssetsFolder(std::filesystem::path(OSTRILON_SOURCE_DIR) / "assets");
    engine::Engine engine;
    engine::RegisterUiComponents();
    engine::ComponentRegistry::Register<OstrilonGame::LevelInfoItem>("OstrilonGame.LevelInfoItem");
    engine::Scene* scene = engine::SceneManager::CreateScene("bench");
    engine::GameObject* canvas = engine::GameObject::CreateIn(*scene, "Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    auto row = engine::Resources::LoadTemplate("UI/Templates/LevelInfoItem");
    if (!row) {
        state.SkipWithError("no row template");
        return;
    }
    const bool reuse = state.range(0) != 0;
    std::vector<OstrilonGame::LevelInfoItem*> rows;
    engine.RunFrame();
    int page = 0;
    for (auto _ : state) {
        if (!reuse) {
            for (auto* made : rows)
                engine::Destroy(&made->GetGameObject());
            rows.clear();
            state.PauseTiming();
            engine.RunFrame();
            state.ResumeTiming();
        }
        // The answer's frame: rows made (first page) or reused, filled, then the frame that shows them.
        for (int i = 0; i < 20; ++i) {
            if (static_cast<int>(rows.size()) <= i) {
                engine::GameObject* made = engine::Instantiate(*row, &canvas->GetTransform());
                rows.push_back(made->GetComponent<OstrilonGame::LevelInfoItem>());
            }
            OstrilonGame::LevelInfoItem* item = rows[static_cast<size_t>(i)];
            item->SetLevelName("A community level " + std::to_string(page * 20 + i));
            item->SetSubName("Player " + std::to_string(i));
            item->SetLikeCount(page + i);
            item->SetLikeStatus(i % 2 == 0);
            item->SetCompleted(i % 3 == 0);
            item->SetAvatar("");
        }
        engine.RunFrame();
        ++page;
    }
    state.counters["frame_budget_ms"] = 1000.0 / 60.0;
}
BENCHMARK(BM_BrowsePageOf20Rows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
