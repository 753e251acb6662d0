// MessagingManager: where the services announce message notices (the boot hands it a channel).
#pragma once

#include "game/services/channel_events.h"

namespace Corvane {

/// Static, main thread only. The desktop has no push messages; the channel is kept for when it does.
class MessagingManager {
public:
    static void SetMessageNotifyEvent(StringEvent* channel) { notifyEvent = channel; }
    static StringEvent* MessageNotifyEvent() { return notifyEvent; }

private:
    static inline StringEvent* notifyEvent = nullptr;
};

}  // namespace Corvane
