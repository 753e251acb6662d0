// Idle-cost benchmark: how much of a core the game takes per second on screens where the player does
// nothing, beside a minimal SDL2 + OpenGL program (bench_idle_minimal) on the same software GL.
//
//   bench_idle --game NAME=PATH [--game NAME=PATH ...] [--minimal PATH] [--rounds N] [--seconds S]
//
// Each scenario runs twice per round, once staying S seconds longer on its screen (8 by default); the
// difference of the two runs' CPU time (user + system, from wait4) over S is the screen's cost, free of
// start-up and loading. Windowed on SDL's offscreen driver (720 x 1280, llvmpipe), on the real clock
// (no --fixed-step), with the dummy audio driver. Scenarios: "still" (the question whether to leave,
// over the first riddle: nothing moves), "riddle1" (a new player's first riddle with its idle
// animations) and "home" (a player who has played every level, on the home screen). The minimal program
// is measured showing one frame and handling events ("minimal-still") and redrawing 60 times a second
// ("minimal-60fps").
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Scenario {
    const char* name;
    const char* fixture;  // a playtest's ".data" folder copied into the fresh data folder, or ""
    const char* reach;    // the script steps that reach the screen
};

const Scenario SCENARIOS[] = {
    {"still", "",
     R"({"waitFor": {"state": "RUN", "emptyLayer": "LOGO_LAYER"}, "timeout": 20},
        {"waitFor": {"view": "UI/Views/HUD", "layer": "FOREGROUND"}, "timeout": 10}, {"key": "Escape"},
        {"waitFor": {"view": "UI/Views/Confirm", "layer": "OVERLAY"}, "timeout": 5},)"},
    {"riddle1", "",
     R"({"waitFor": {"state": "RUN"}, "timeout": 20}, {"waitFor": {"emptyLayer": "LOGO_LAYER"}, "timeout": 15},
        {"waitFor": {"view": "UI/Views/HUD", "layer": "FOREGROUND"}, "timeout": 10},)"},
    {"home", "all_played_boots_home",
     R"({"waitFor": {"view": "UI/Views/Home", "layer": "FOREGROUND", "scene": "home"}, "timeout": 20},)"},
};

/// Runs `args` with the given environment additions and returns its CPU seconds, or -1 when it failed.
double CpuSeconds(const std::vector<std::string>& args) {
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (FILE* null = std::fopen("/dev/null", "w")) {
            dup2(fileno(null), 1);
            dup2(fileno(null), 2);
        }
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s failed (status %d)\n", args[0].c_str(), status);
        return -1;
    }
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::vector<std::string> GameArgs(const std::string& game, const Scenario& s, double stay,
                                  const fs::path& scratch, const fs::path& playtests) {
    fs::remove_all(scratch);
    fs::create_directories(scratch / "data");
    if (*s.fixture)
        fs::copy(playtests / (std::string(s.fixture) + ".data"), scratch / "data",
                 fs::copy_options::recursive);
    // One second to settle on the screen, then the stay, then quit.
    std::ofstream(scratch / "script.json")
        << "[" << s.reach << R"( {"wait": )" << 1.0 + stay << R"(}, {"quit": true}])";
    return {game,
            "--data-dir",
            (scratch / "data").string(),
            "--server",
            "http://127.0.0.1:9/",
            "--now",
            "2026-12-23T12:00:00Z",
            "--max-seconds",
            "90",
            "--window",
            "720x1280",
            "--script",
            (scratch / "script.json").string()};
}

double Median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void Report(const std::string& name, const std::vector<double>& percents) {
    if (percents.empty()) {
        std::printf("%-24s failed\n", name.c_str());
        return;
    }
    std::printf("%-24s %6.1f %% of a core [%.1f-%.1f]\n", name.c_str(), Median(percents),
                *std::min_element(percents.begin(), percents.end()),
                *std::max_element(percents.begin(), percents.end()));
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::pair<std::string, std::string>> games;
    std::string minimal;
    int rounds = 3;
    double stay = 8;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--game" && value.find('=') != std::string::npos) {
            games.emplace_back(value.substr(0, value.find('=')), value.substr(value.find('=') + 1));
        } else if (flag == "--minimal") {
            minimal = value;
        } else if (flag == "--rounds") {
            rounds = std::max(1, std::atoi(value.c_str()));
        } else if (flag == "--seconds") {
            stay = std::max(1.0, std::atof(value.c_str()));
        } else {
            std::fprintf(stderr, "unknown argument %s\n", flag.c_str());
            return 2;
        }
    }
    if (games.empty()) {
        std::fprintf(
            stderr, "usage: bench_idle --game NAME=PATH [...] [--minimal PATH] [--rounds N] [--seconds S]\n");
        return 2;
    }
    const fs::path playtests = fs::path(OSTRILON_SOURCE_DIR) / "tests" / "playtests";
    const fs::path scratch = fs::temp_directory_path() / ("ostrilon-idle-bench-" + std::to_string(getpid()));
    // The extra CPU of a run that stays `stay` seconds longer, as a percentage of one core.
    auto cost = [&](const std::function<std::vector<std::string>(double)>& args) {
        const double shortRun = CpuSeconds(args(0));
        const double longRun = CpuSeconds(args(stay));
        return shortRun < 0 || longRun < 0 ? -1.0 : std::max(0.0, longRun - shortRun) / stay * 100;
    };
    std::vector<std::pair<std::string, std::vector<double>>> results;
    auto add = [&](const std::string& name, double percent) {
        auto found =
            std::find_if(results.begin(), results.end(), [&](const auto& r) { return r.first == name; });
        if (found == results.end()) found = results.insert(results.end(), {name, {}});
        if (percent >= 0) found->second.push_back(percent);
    };
    for (int round = 0; round < rounds; ++round) {
        if (!minimal.empty()) {
            for (int fps : {0, 60}) {
                add(fps ? "minimal-60fps" : "minimal-still", cost([&](double extra) {
                        return std::vector<std::string>{minimal, std::to_string(1.0 + extra),
                                                        std::to_string(fps)};
                    }));
            }
        }
        for (const auto& [name, path] : games) {
            for (const Scenario& s : SCENARIOS) {
                add(name + " " + s.name,
                    cost([&](double extra) { return GameArgs(path, s, extra, scratch, playtests); }));
            }
        }
        std::fprintf(stderr, "round %d of %d done\n", round + 1, rounds);
    }
    fs::remove_all(scratch);
    for (const auto& [name, percents] : results)
        Report(name, percents);
    return 0;
}
