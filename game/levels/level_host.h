// Base::LevelHost: what a running level may ask of whatever runs it (the play controller, the editor's test
// play).
#pragma once

namespace Base {

/// Implemented by the runner of a level scene and handed to Level::Init. A level reports its one result,
/// offers or withdraws the hint and pauses its runner through it. Main thread only.
class LevelHost {
public:
    enum class Hint { OFF, ON, FREE };

    virtual ~LevelHost() = default;
    /// The level ended: won or lost. A runner that is not running this level ignores it.
    virtual void FinishLevel(bool won) = 0;
    /// Shows the hint buttons (ON), shows them with the hint for free (FREE) or hides them (OFF).
    virtual void SetHint(Hint hint) = 0;
    /// Pauses (true) or resumes (false) the runner's clock; calls nest.
    virtual void SetPaused(bool paused) = 0;
};

}  // namespace Base
