// Start-up benchmark: runs the game and a minimal SDL2 + OpenGL program (bench_minimal_gl) as child
// processes, in rounds that alternate between them, and prints for each scenario the median and spread of
// the peak resident memory, the time to the first frame on screen and the time the process takes to exit
// after its main loop ends, with the game's ratio against the minimal program measured in the same rounds.
//
//   bench_startup --game NAME=PATH [--game NAME=PATH ...] [--minimal PATH] [--probe PATH] [--rounds N]
//                 [--only SCENARIO]
//
// Each --game is one build of the game (e.g. before=... after=...), measured side by side. The probe is the
// preloaded library (libbench_swap_probe.so) that reports each buffer swap, so the programs are not changed.
// Scenarios: "boot" (a fresh data folder, 30 frames: the splash), "home" (a player who has played every
// level, on the home screen for a second), "draw" (draw level 10 with one stroke, two seconds), windowed on
// SDL's offscreen driver (720 x 1280, llvmpipe) and headless; exit is measured from the "stopped after"
// line the game prints when its loop ends.
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

double NowMs() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

struct Scenario {
    const char* name;
    bool windowed;
    const char* fixture;  // a playtest's ".data" folder copied into the fresh data folder, or ""
    const char* script;   // "" for a plain run of 30 frames
};

const Scenario SCENARIOS[] = {
    {"boot", true, "", ""},
    {"home", true, "all_played_boots_home",
     R"([{"waitFor": {"view": "UI/Views/Home", "layer": "FOREGROUND", "scene": "home"}, "timeout": 15},
         {"wait": 1}, {"quit": true}])"},
    {"draw", true, "draw_10_roof",
     R"([{"waitFor": {"state": "RUN", "scene": "level_draw_10"}, "timeout": 15},
         {"waitFor": {"emptyLayer": "LOGO_LAYER"}, "timeout": 10},
         {"drag": [[-2.0, 0.75], [2.0, 0.75]], "duration": 0.6}, {"wait": 2}, {"quit": true}])"},
    {"home-headless", false, "all_played_boots_home",
     R"([{"waitFor": {"view": "UI/Views/Home", "layer": "FOREGROUND", "scene": "home"}, "timeout": 15},
         {"wait": 1}, {"quit": true}])"},
    {"draw-headless", false, "draw_10_roof",
     R"([{"waitFor": {"state": "RUN", "scene": "level_draw_10"}, "timeout": 15},
         {"waitFor": {"emptyLayer": "LOGO_LAYER"}, "timeout": 10},
         {"drag": [[-2.0, 0.75], [2.0, 0.75]], "duration": 0.6}, {"wait": 2}, {"quit": true}])"},
};

struct Run {
    bool ok = false;
    double peakMb = 0;
    std::optional<double> firstFrameMs;
    std::optional<double> exitMs;
};

/// Runs `args` with the probe preloaded; stderr and the probe's pipe are read as they arrive.
Run Spawn(const std::vector<std::string>& args, const std::string& probe, bool windowed) {
    int swapPipe[2], errPipe[2];
    if (pipe(swapPipe) != 0 || pipe(errPipe) != 0) return {};
    const double start = NowMs();
    const pid_t pid = fork();
    if (pid == 0) {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setenv("SDL_VIDEODRIVER", windowed ? "offscreen" : "dummy", 1);
        if (!probe.empty()) setenv("LD_PRELOAD", probe.c_str(), 1);
        setenv("OSTRILON_SWAP_FD", std::to_string(swapPipe[1]).c_str(), 1);
        close(swapPipe[0]);
        close(errPipe[0]);
        dup2(errPipe[1], 2);
        if (FILE* null = std::fopen("/dev/null", "w")) dup2(fileno(null), 1);
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(swapPipe[1]);
    close(errPipe[1]);
    Run run;
    std::optional<double> firstSwapNs, stoppedAt;
    std::string swapText, errText;
    pollfd fds[2] = {{swapPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
    int open = 2;
    while (open > 0 && poll(fds, 2, 60000) > 0) {
        for (int i = 0; i < 2; ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
                continue;
            }
            std::string& text = i == 0 ? swapText : errText;
            text.append(buffer, static_cast<size_t>(n));
            if (i == 1 && !stoppedAt && text.find("stopped after") != std::string::npos) stoppedAt = NowMs();
        }
    }
    for (pollfd& f : fds)
        if (f.fd >= 0) close(f.fd);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const double end = NowMs();
    if (const size_t at = swapText.find("swap "); at != std::string::npos)
        firstSwapNs = std::strtod(swapText.c_str() + at + 5, nullptr);
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!run.ok)
        std::fprintf(stderr, "%s failed (status %d):\n%s\n", args[0].c_str(), status, errText.c_str());
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    if (firstSwapNs) run.firstFrameMs = *firstSwapNs * 1e-6 - start;
    if (stoppedAt) run.exitMs = end - *stoppedAt;
    return run;
}

/// The game's command line for a scenario, with a fresh data folder under `scratch`.
std::vector<std::string> GameArgs(const std::string& game, const Scenario& s, const fs::path& scratch,
                                  const fs::path& playtests) {
    fs::remove_all(scratch);
    fs::create_directories(scratch / "data");
    if (*s.fixture)
        fs::copy(playtests / (std::string(s.fixture) + ".data"), scratch / "data",
                 fs::copy_options::recursive);
    std::vector<std::string> args = {game,
                                     "--data-dir",
                                     (scratch / "data").string(),
                                     "--server",
                                     "http://127.0.0.1:9/",
                                     "--now",
                                     "2026-12-23T12:00:00Z",
                                     "--max-seconds",
                                     "60"};
    if (s.windowed) {
        args.insert(args.end(), {"--window", "720x1280", "--fixed-step"});
    } else {
        args.emplace_back("--headless");
    }
    if (*s.script) {
        std::ofstream(scratch / "script.json") << s.script;
        args.insert(args.end(), {"--script", (scratch / "script.json").string()});
    } else {
        args.insert(args.end(), {"--frames", "30"});
    }
    return args;
}

struct Series {
    std::vector<double> peak, first, exit;
    void Add(const Run& r) {
        if (!r.ok) return;
        peak.push_back(r.peakMb);
        if (r.firstFrameMs) first.push_back(*r.firstFrameMs);
        if (r.exitMs) exit.push_back(*r.exitMs);
    }
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

std::string Figure(const std::vector<double>& v, const char* unit) {
    if (v.empty()) return "-";
    char text[96];
    std::snprintf(text, sizeof text, "%.1f %s [%.1f-%.1f]", Median(v), unit,
                  *std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end()));
    return text;
}

std::string Ratio(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.empty() || b.empty() || Median(b) <= 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2fx", Median(a) / Median(b));
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::pair<std::string, std::string>> games;
    const fs::path self = fs::absolute(argv[0]).parent_path();
    std::string minimal = (self / "bench_minimal_gl").string(),
                probe = (self / "libbench_swap_probe.so").string();
    fs::path playtests = fs::path(OSTRILON_SOURCE_DIR) / "tests/playtests";
    int rounds = 5;
    std::string only;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i], value = argv[i + 1];
        if (flag == "--game" && value.find('=') != std::string::npos) {
            games.emplace_back(value.substr(0, value.find('=')), value.substr(value.find('=') + 1));
        } else if (flag == "--minimal") {
            minimal = value;
        } else if (flag == "--probe") {
            probe = value;
        } else if (flag == "--rounds") {
            rounds = std::max(1, std::atoi(value.c_str()));
        } else if (flag == "--only") {
            only = value;
        } else {
            std::fprintf(stderr, "unknown argument %s\n", flag.c_str());
            return 2;
        }
    }
    if (games.empty()) {
        std::fprintf(stderr, "usage: bench_startup --game NAME=PATH [...] [--rounds N] [--only SCENARIO]\n");
        return 2;
    }
    const fs::path scratch = fs::temp_directory_path() / ("bench_startup-" + std::to_string(getpid()));
    std::map<std::string, Series> series;  // "scenario/name"
    for (int round = 0; round < rounds; ++round) {
        series["minimal"].Add(Spawn({minimal, "60"}, probe, true));
        for (const Scenario& s : SCENARIOS) {
            if (!only.empty() && only != s.name) continue;
            for (const auto& [name, path] : games)
                series[std::string(s.name) + "/" + name].Add(
                    Spawn(GameArgs(path, s, scratch, playtests), probe, s.windowed));
        }
    }
    fs::remove_all(scratch);
    const Series& peer = series["minimal"];
    std::printf(
        "%d rounds; median [min-max]; ratios against the minimal SDL2+GL program of the same rounds\n",
        rounds);
    std::printf("%-22s %-30s %-30s %-26s %-9s %s\n", "run", "peak RSS", "first frame", "exit after loop",
                "RSS x", "first frame x");
    std::printf("%-22s %-30s %-30s %-26s\n", "minimal", Figure(peer.peak, "MB").c_str(),
                Figure(peer.first, "ms").c_str(), Figure(peer.exit, "ms").c_str());
    for (const Scenario& s : SCENARIOS) {
        for (const auto& [name, path] : games) {
            const std::string key = std::string(s.name) + "/" + name;
            if (!series.count(key)) continue;
            const Series& g = series[key];
            std::printf("%-22s %-30s %-30s %-26s %-9s %s\n", key.c_str(), Figure(g.peak, "MB").c_str(),
                        Figure(g.first, "ms").c_str(), Figure(g.exit, "ms").c_str(),
                        Ratio(g.peak, peer.peak).c_str(), Ratio(g.first, peer.first).c_str());
        }
    }
    return 0;
}
