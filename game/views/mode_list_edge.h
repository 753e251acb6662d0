// The mode list's top edge: banners scrolled up out of their panel fade out and stop taking taps.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/rect_transform.h"

namespace OstrilonGame {

/// Sits on the panel that holds the scrolling mode list (the viewport). After every layout it gives each
/// banner of `content` an alpha from how far its rectangle reaches above the panel's top edge (over the
/// room and the character): 1 while below it, 0 once `FADE_SHARE` of its height is above. The bottom edge
/// is the screen's, where the next banner peeking in shows that the list goes on. A banner more than half
/// faded takes no pointer, so a tap on the faint part over the room never opens a mode. Main thread only.
class ModeListEdge : public engine::Component {
public:
    /// Share of a banner's height over which it fades beyond an edge.
    static constexpr float FADE_SHARE = 0.6f;

    engine::Handle<engine::RectTransform> content;

    /// The alpha of a banner spanning [bottom, top] under a panel top at `viewTop` (canvas units, y up).
    static float EdgeAlpha(float bottom, float top, float viewTop);

    void LateUpdate() override;
};

}  // namespace OstrilonGame
