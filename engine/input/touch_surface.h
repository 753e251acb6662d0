// A touch surface: an object whose touch listeners hear every touch that crosses it, whatever was picked.
#pragma once

#include <vector>

#include "engine/core/component.h"

namespace engine {

template <typename T>
class TypeBuilder;

/// Marks its object as a surface, such as a drawing area behind the pieces of a scene. A held touch that
/// is not over a widget is taken up by the surface the first frame its pointer ray crosses one of the
/// object's own shapes (a HitArea or a collider, triggers included), whatever lies in front of them and
/// whatever the touch went down on; the touch is then followed to its release wherever it goes, also
/// under widgets. The object's TouchListeners hear it as usual: OnTouchDown when it is taken up (its
/// phase is BEGAN for a press on the surface, MOVED or STATIONARY for a drag onto it), OnTouchDrag each
/// later frame while held, OnTouchUp at the release and OnTap for a release over the surface. `hit` says
/// whether the ray crosses the surface in that frame. A surface that is also the object picked at the
/// press hears the touch once. Registered as "TouchSurface". Main thread only.
class TouchSurface : public Component {
public:
    void OnEnable() override;
    void OnDisable() override;
    static void Reflect(TypeBuilder<TouchSurface>& type);

    /// The enabled surfaces on active objects, in the order they were enabled.
    static const std::vector<TouchSurface*>& Enabled();
};

}  // namespace engine
