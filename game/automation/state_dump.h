// StateDump: the JSON picture of a running game that automation writes per label.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace OstrilonGame {
class Game;
}

namespace OstrilonGame::Automation {

/// Whether the running level is won: the controller's last result counts only while it shows that result,
/// so a level that has just started after a won one does not read as won.
bool WonResult(const Game& game);

/// Collects dumps under their labels and rewrites the dump file (atomically) after each. Main thread only.
class StateDump {
public:
    explicit StateDump(std::filesystem::path file) : file(std::move(file)) {}

    /// The current state as JSON text: frame, time, game, wallet, progress, views, scenes, events, log.
    static std::string Capture();
    /// Captures under `label` (a repeated label replaces the earlier dump) and writes the file.
    bool Add(std::string_view label);
    /// Adds a member `name` to every capture: `capture` returns its JSON text, or an empty text to leave
    /// it out (a puzzle mode adds its own state while one of its levels runs). Replaces an earlier one.
    static void AddSection(const std::string& name, std::function<std::string()> capture);
    const std::filesystem::path& File() const { return file; }

private:
    std::filesystem::path file;
    std::string dumps = "{}";
};

}  // namespace OstrilonGame::Automation
