// Base::Level: results, pausing and the data text tokeniser.
#include "game/levels/level.h"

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
    if (host) host->SetPaused(true);
}

void Level::ResumeGame() {
    if (host) host->SetPaused(false);
}

void Level::SetWin() {
    Haptic(Corvane::UIFeedbackType::Success);
    Cleanup();
    if (host) host->FinishLevel(true);
}

void Level::SetLose() {
    Haptic(Corvane::UIFeedbackType::Error);
    Cleanup();
    if (host) host->FinishLevel(false);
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
