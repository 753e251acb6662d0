// Operations on handles compiled where the target type is only declared (forward_handle_ops.cpp).
#pragma once

#include "engine/core/handle.h"

namespace enginetest {

class LaterComponent;

/// Each reads or changes `a` (and `b`) through the handle alone; LaterComponent is incomplete where they
/// are compiled.
bool IsSet(const engine::Handle<LaterComponent>& a);
bool IsNull(const engine::Handle<LaterComponent>& a);
bool Same(const engine::Handle<LaterComponent>& a, const engine::Handle<LaterComponent>& b);
void Clear(engine::Handle<LaterComponent>& a);

}  // namespace enginetest
