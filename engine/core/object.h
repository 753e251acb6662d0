// The base of everything that lives in a scene: a name, an identity shared with handles, and destruction.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/handle.h"

namespace engine {

/// Base of GameObject and Component. Not copyable; owned by its scene (objects) or object (components).
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    /// A number unique among the objects created in this process (creation order).
    uint64_t InstanceId() const { return instanceId; }
    /// True once Destroy was asked for; the object still works until the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested; }

    const std::shared_ptr<detail::ObjectLife>& Life() const { return life; }

protected:
    std::string name;
    bool destroyRequested = false;
    friend class Lifecycle;

private:
    std::shared_ptr<detail::ObjectLife> life;
    uint64_t instanceId;
};

/// Marks an object or a component for destruction at the end of the current frame. Destroying an object
/// destroys its children and components. Safe to call more than once; nullptr is ignored.
void Destroy(Object* object);

template <typename T>
Handle<T>::Handle(T* target) : life(target ? static_cast<const Object*>(target)->Life() : nullptr) {}

}  // namespace engine
