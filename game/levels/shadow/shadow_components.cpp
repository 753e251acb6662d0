// Registration of the shadow mode's level and items.
#include "game/levels/shadow/shadow_components.h"

#include "engine/core/reflect.h"
#include "game/levels/shadow/shadow_items.h"
#include "game/levels/shadow/shadow_level.h"

namespace Shadow {

void RegisterShadowComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<Level>("Shadow.Level");
    ComponentRegistry::Register<ImageItem>("Shadow.ImageItem");
    ComponentRegistry::Register<ShadowItem>("Shadow.ShadowItem");
}

}  // namespace Shadow
