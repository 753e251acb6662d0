// The data folder a fuzz target of the level store works in: one engine and one fresh folder for the whole
// run, on tmpfs where there is one (the store syncs every file it writes), removed at exit.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/core/engine.h"
#include "engine/core/log.h"
#include "engine/platform/folders.h"
#include "engine/platform/preferences.h"

namespace fuzzing {

/// Made on the first call, named after `target` ("fuzz_level_draft.XXXXXX").
inline const std::filesystem::path& DataFolder(const char* target) {
    static const std::filesystem::path folder = [target] {
        engine::Log::SetStderrEnabled(false);
        engine::Log::SetMinimumLevel(engine::LogLevel::ERROR);
        new engine::Engine();  // kept until exit, like the game's
        const std::string base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm/" : "/tmp/";
        // Kept in a plain array: the static paths may be gone by the time exit handlers run.
        static char made[256];
        std::snprintf(made, sizeof made, "%s%s.XXXXXX", base.c_str(), target);
        if (!mkdtemp(made)) std::abort();
        engine::Folders::SetDataFolder(made);
        engine::Preferences::SetDefaultForTests(engine::Preferences::Open(":memory:"));
        std::atexit([] {
            std::error_code error;
            std::filesystem::remove_all(made, error);
        });
        return std::filesystem::path(made);
    }();
    return folder;
}

}  // namespace fuzzing
