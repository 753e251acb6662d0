// Object identity, the life record that handles share, and the request to destroy.
#include "engine/core/object.h"

#include "engine/core/internal/lifecycle.h"

namespace engine {

namespace {
uint64_t nextInstanceId = 1;
}

Object::Object() : life(std::make_shared<detail::ObjectLife>()), instanceId(nextInstanceId++) {
    life->object = this;
}

Object::~Object() {
    life->object = nullptr;
}

void Destroy(Object* object) {
    if (object) Lifecycle::QueueDestroy(*object);
}

}  // namespace engine
