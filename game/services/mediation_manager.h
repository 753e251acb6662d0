// MediationManager: whether the ad mediation (the house ads on the desktop) has been set up.
#pragma once

namespace Corvane {

class MediationManager {
public:
    /// True once the services' SetupAds ran. Main thread only.
    static bool IsInitialized();
};

}  // namespace Corvane
