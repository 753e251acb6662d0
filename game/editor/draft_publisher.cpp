// DraftPublisher: the publishing steps of a draft and what the player is told about them.
#include "game/editor/draft_publisher.h"

#include "formats/level_name.h"
#include "game/community/level_loader.h"
#include "game/core/game_system.h"
#include "game/services/logger.h"
#include "game/social/fb_manager.h"

namespace DrawPuzzle3DGame::Editor {

namespace {
using Corvane::ServerOutcome;
using OstrilonGame::LevelLoader;
}  // namespace

DraftPublisher& DraftPublisher::Instance() {
    static DraftPublisher publisher;
    return publisher;
}

const char* DraftPublisher::StateName(State state) {
    static constexpr const char* NAMES[] = {"idle",           "login", "picture", "uploading",
                                            "picture_upload", "done",  "failed",  "refused"};
    return NAMES[static_cast<int>(state)];
}

const char* DraftPublisher::MessageFor(const Corvane::ServerResult& result) {
    switch (result.outcome) {
        case ServerOutcome::OFFLINE:
            return "UI_NO_INTERNET_CONNECTED";
        case ServerOutcome::HTTP_ERROR:
            // The server said no to this level (its name, its text): asking again will not help.
            return result.IsRetryable() ? "UI_UPLOAD_FAILED" : "UI_UPLOAD_REFUSED";
        case ServerOutcome::REFUSED:
            return "UI_UPLOAD_REFUSED";
        default:
            return "UI_UPLOAD_FAILED";
    }
}

bool DraftPublisher::IsRunning() const {
    return status.state == State::LOGIN || status.state == State::PICTURE ||
           status.state == State::UPLOADING || status.state == State::PICTURE_UPLOAD;
}

void DraftPublisher::Tick() {
    const LevelLoader* store = LevelLoader::Instance();
    if (status.state == State::PICTURE_UPLOAD && store)
        Report(status.state, 0.6 + 0.4 * store->ScreenshotProgress());
}

void DraftPublisher::Report(State state, double progress) {
    status.state = state;
    status.progress = progress;
    if (LevelLoader* store = LevelLoader::Instance())
        store->SetUploadState(status.draft, StateName(state), progress);
}

void DraftPublisher::Fail(State state, const std::string& messageKey, const std::string& why) {
    Corvane::Logger::Warning("Publishing \"" + status.draft + "\" stopped: " + why + "; the draft is kept");
    status.messageKey = messageKey;
    Report(state, status.progress);
}

bool DraftPublisher::Publish(std::string_view draft, engine::Camera* camera) {
    if (IsRunning()) return false;
    ++run;
    status = Status{std::string(draft)};
    picture.clear();
    screenshot.Reset();
    LevelLoader* store = LevelLoader::Instance();
    if (!store || !store->IsLevelExists(draft)) {
        Fail(State::REFUSED, "UI_UPLOAD_REFUSED", "no such draft");
        return false;
    }
    if (!store->IsLevelPassable(draft)) {
        Fail(State::REFUSED, "UI_NOT_PASSABLE", "its maker has not won it yet");
        return false;
    }
    // Names saved before the word list changed are checked again: the server would refuse them.
    if (formats::CheckLevelName(draft, OstrilonGame::GameSystem::Instance().DirtyWords()) !=
        formats::LevelNameProblem::NONE) {
        Fail(State::REFUSED, "WARN_DIRTY_WORDS", "the name is not allowed");
        return false;
    }
    OstrilonGame::FBManager* account = OstrilonGame::FBManager::Instance();
    if (!account) {
        Fail(State::FAILED, "UI_UPLOAD_FAILED", "no account service");
        return false;
    }
    TakePicture(camera);
    if (status.state != State::PICTURE) return true;  // the picture failed; Status says so
    if (account->IsLoggedIn() && account->HasUserProfile()) {
        UploadLevel();
        return true;
    }
    Report(State::LOGIN, 0.1);
    const unsigned mine = run;
    account->LoginRequest([this, mine](const Corvane::ServerResult& result) {
        if (mine != run) return;
        if (!result.Success()) return Fail(State::FAILED, MessageFor(result), "log-in: " + result.text);
        UploadLevel();
    });
    return true;
}

void DraftPublisher::TakePicture(engine::Camera* camera) {
    Report(State::PICTURE, 0.05);
    const LevelLoader* store = LevelLoader::Instance();
    const std::string text = store ? store->GetLevelContent(status.draft) : std::string();
    screenshot.Shoot(text, camera, [this](bool ok, const std::string& bytes) {
        if (ok) picture = bytes;
    });
    if (picture.empty()) Fail(State::FAILED, "UI_UPLOAD_FAILED", "no picture of the level");
}

void DraftPublisher::UploadLevel() {
    LevelLoader* store = LevelLoader::Instance();
    if (!store) return Fail(State::FAILED, "UI_UPLOAD_FAILED", "the level store went away");
    if (auto known = publishedWithoutPicture.find(status.draft); known != publishedWithoutPicture.end()) {
        status.levelID = known->second;
        return UploadPicture();
    }
    Report(State::UPLOADING, 0.2);
    const unsigned mine = run;
    store->UploadLevel(status.draft, [this, mine](const Corvane::ServerResult& result,
                                                  const OstrilonGame::OnlineLevel* level) {
        if (mine != run) return;
        if (!result.Success()) return Fail(State::FAILED, MessageFor(result), "upload: " + result.text);
        if (!level || level->id.empty())
            return Fail(State::FAILED, "UI_UPLOAD_FAILED", "the server's answer named no level");
        status.levelID = level->id;
        publishedWithoutPicture[status.draft] = level->id;
        UploadPicture();
    });
}

void DraftPublisher::UploadPicture() {
    LevelLoader* store = LevelLoader::Instance();
    if (!store) return Fail(State::FAILED, "UI_UPLOAD_FAILED", "the level store went away");
    Report(State::PICTURE_UPLOAD, 0.6);
    const unsigned mine = run;
    store->UploadScreenshot(
        status.levelID, picture,
        [this, mine](const Corvane::ServerResult& result, const OstrilonGame::OnlineLevel*) {
            if (mine != run) return;
            if (!result.Success()) return Fail(State::FAILED, MessageFor(result), "picture: " + result.text);
            Finish();
        });
}

void DraftPublisher::Finish() {
    publishedWithoutPicture.erase(status.draft);
    if (LevelLoader* store = LevelLoader::Instance()) {
        store->DeleteLevel(status.draft);
        store->SaveData();
    }
    status.messageKey = "UI_UPLOAD_DONE";
    Report(State::DONE, 1.0);
}

}  // namespace DrawPuzzle3DGame::Editor
