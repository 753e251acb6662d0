// Object identity and the life record that handles share.
#include "engine/core/object.h"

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

}  // namespace engine
