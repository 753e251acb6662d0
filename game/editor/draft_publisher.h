// DraftPublisher: publishes a draft to the community server: its picture first, then the level, then the
// picture upload; the local draft goes only once all of it succeeded.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "game/editor/screenshot.h"
#include "game/services/server_result.h"

namespace engine {
class Camera;
}

namespace DrawPuzzle3DGame::Editor {

/// One publish at a time for the whole run (Instance()). Views start it and read Status() each frame
/// to show progress; nothing calls back into them, so a view may close while a publish runs. A refused,
/// failed or interrupted publish keeps the draft untouched (it is deleted only after the picture is on
/// the server) and can be started again: a level that reached the server but whose picture did not is
/// not uploaded twice, only its picture is. Every state change goes to the level store's upload list
/// (the automation dump's `community.uploads`). Main thread only.
class DraftPublisher {
public:
    enum class State { IDLE, LOGIN, PICTURE, UPLOADING, PICTURE_UPLOAD, DONE, FAILED, REFUSED };
    struct Status {
        std::string draft;
        State state = State::IDLE;
        double progress = 0;
        /// The localisation key of what the player is told (empty while running).
        std::string messageKey;
        /// The server id once the level is published.
        std::string levelID;
    };

    static DraftPublisher& Instance();

    /// Starts publishing a passable draft seen through `camera` (may be null: the picture is then a
    /// sketch of the level text). False, with Status() saying why, when it cannot start: another publish
    /// runs, no level store, the draft is missing or not passable, or its name is refused.
    bool Publish(std::string_view draft, engine::Camera* camera = nullptr);
    const Status& CurrentStatus() const { return status; }
    /// Follows the running picture upload's progress (call once a frame while showing it).
    void Tick();
    bool IsRunning() const;
    static const char* StateName(State state);
    /// The player's message for a failed server step.
    static const char* MessageFor(const Corvane::ServerResult& result);

private:
    void Fail(State state, const std::string& messageKey, const std::string& why);
    void Report(State state, double progress);
    void TakePicture(engine::Camera* camera);
    void UploadLevel();
    void UploadPicture();
    void Finish();

    Status status;
    Screenshot screenshot;
    std::string picture;
    /// Drafts already on the server whose picture upload failed: draft name -> level id.
    std::map<std::string, std::string, std::less<>> publishedWithoutPicture;
    /// Bumped by each publish, so the answers of an abandoned one change nothing.
    unsigned run = 0;
};

}  // namespace DrawPuzzle3DGame::Editor
