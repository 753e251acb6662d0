// Handle operations compiled without the target's definition: no header here completes LaterComponent.
#include "tests/engine/core/forward_handle_ops.h"

namespace enginetest {

bool IsSet(const engine::Handle<LaterComponent>& a) {
    return static_cast<bool>(a);
}

bool IsNull(const engine::Handle<LaterComponent>& a) {
    return a == nullptr;
}

bool Same(const engine::Handle<LaterComponent>& a, const engine::Handle<LaterComponent>& b) {
    engine::Handle<LaterComponent> copy = b;
    return a == copy;
}

void Clear(engine::Handle<LaterComponent>& a) {
    a = nullptr;
}

}  // namespace enginetest
