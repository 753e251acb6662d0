// GameApplicationHost: the component of the scene "game" that starts the application services' load.
#pragma once

#include "engine/core/component.h"

namespace Corvane {

/// Calls GameApplication::Load when its object wakes, so the services load once the game data exists.
class GameApplicationHost : public engine::Component {
public:
    void Awake() override;
};

}  // namespace Corvane
