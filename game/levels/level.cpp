// Base::Level: results, pausing and the data text tokeniser.
#include "game/levels/level.h"

#include "game/core/game.h"
#include "game/services/game_application.h"

namespace Base {

namespace {
void Haptic(Corvane::UIFeedbackType type) {
    Corvane::GameApplication::Instance().GenerateHapticFeedback(type);
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r';
}
}  // namespace

void Level::PauseGame() {
    if (game) game->PauseGame();
}

void Level::ResumeGame() {
    if (game) game->ResumeGame();
}

void Level::SetWin() {
    Haptic(Corvane::UIFeedbackType::Success);
    Cleanup();
    if (game) game->SetWin();
    if (winAction) winAction();
}

void Level::SetLose() {
    Haptic(Corvane::UIFeedbackType::Error);
    Cleanup();
    if (game) game->SetLose();
    if (loseAction) loseAction();
}

void TokenizeDataText(std::string_view text, std::vector<std::string>& tokens) {
    tokens.clear();
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '\n' || IsSpace(c)) {
            ++i;
            continue;
        }
        size_t start = i;
        while (i < text.size() && text[i] != '\n' && !IsSpace(text[i]))
            ++i;
        tokens.emplace_back(text.substr(start, i - start));
    }
}

}  // namespace Base
