// Registration of the animation components and the built-in animatable properties.
#include "engine/anim/animator.h"
#include "engine/anim/particle_renderer.h"
#include "engine/anim/particle_system.h"
#include "engine/anim/property_bindings.h"
#include "engine/core/reflect.h"

namespace engine {

void RegisterAnimComponents() {
    PropertyBindings::RegisterBuiltIns();
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<ParticleRenderer>("ParticleRenderer");
}

}  // namespace engine
