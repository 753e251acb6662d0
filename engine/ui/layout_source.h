// The preferred size a widget reports to layout groups and content-size fitters.
#pragma once

#include "engine/math/vector2.h"

namespace engine {

class GameObject;

/// Inherit besides Component to report a preferred size (layout groups from their children, text from its
/// measured lines). Called by the layout pass on the main thread.
class LayoutSource {
public:
    virtual ~LayoutSource() = default;
    /// Canvas units; `availableWidth` is the width offered, for sources that wrap (< 0: unbounded).
    virtual Vector2 PreferredSize(float availableWidth) const = 0;
};

/// The preferred size of a widget object: its first LayoutSource's, else its rect transform's size delta.
Vector2 PreferredSizeOf(const GameObject& object, float availableWidth = -1);

}  // namespace engine
