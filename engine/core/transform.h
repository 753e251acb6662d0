// Placement of an object in its parent's space: position, rotation and scale, and conversions to world space.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/math/matrix4x4.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class GameObject;

/// Every GameObject has exactly one Transform, owned by it. World values are derived from the parent chain
/// and cached; setting any value invalidates the caches of the object and its descendants. Main thread only.
class Transform {
public:
    explicit Transform(GameObject& owner) : owner(&owner) {}

    GameObject& GetGameObject() const { return *owner; }
    Transform* Parent() const;
    size_t ChildCount() const;
    Transform* GetChild(size_t index) const;
    /// Finds a descendant by a relative path of names separated by "/" ("Arm/Hand"); nullptr if none.
    Transform* Find(std::string_view path) const;
    Transform* Root();
    bool IsChildOf(const Transform& ancestor) const;

    /// Moves this object under `parent` (nullptr: to the top of its scene). With `worldPositionStays` the
    /// world position, rotation and scale are kept (scale as far as a skew-free parent chain allows);
    /// without it the local values are kept. Refused (returns false) when `parent` is this object or below
    /// it.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    size_t GetSiblingIndex() const;
    void SetSiblingIndex(size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    const Vector3& LocalPosition() const { return localPosition; }
    const Quaternion& LocalRotation() const { return localRotation; }
    const Vector3& LocalScale() const { return localScale; }
    void SetLocalPosition(const Vector3& value);
    void SetLocalRotation(const Quaternion& value);
    void SetLocalScale(const Vector3& value);
    /// Euler angles in degrees, each in [0, 360), applied about z, then x, then y.
    Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
    void SetLocalEulerAngles(const Vector3& degrees);

    Vector3 Position() const;
    Quaternion Rotation() const;
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    /// World scale as seen along the object's own axes; exact without skew.
    Vector3 LossyScale() const;
    void SetPosition(const Vector3& value);
    void SetRotation(const Quaternion& value);
    void SetEulerAngles(const Vector3& degrees);
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    Vector3 Right() const;
    Vector3 Up() const;
    Vector3 Forward() const;

    const Matrix4x4& LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& local) const;
    Vector3 InverseTransformPoint(const Vector3& world) const;
    /// Rotates a direction; ignores scale.
    Vector3 TransformDirection(const Vector3& local) const;
    Vector3 InverseTransformDirection(const Vector3& world) const;
    /// Rotates and scales a vector; ignores position.
    Vector3 TransformVector(const Vector3& local) const;

    void Translate(const Vector3& delta, bool worldSpace = false);
    /// Rotates by Euler degrees about the local axes (or the world axes with `worldSpace`).
    void Rotate(const Vector3& eulerDegrees, bool worldSpace = false);
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3::Up());

    /// Grows whenever this object's world placement may have changed (its own or an ancestor's values).
    /// Physics and rendering compare it to know when to resynchronise.
    uint64_t ChangeStamp() const { return changeStamp; }

private:
    friend class GameObject;
    void Invalidate();

    GameObject* owner;
    Vector3 localPosition{};
    Quaternion localRotation{};
    Vector3 localScale = Vector3::One();
    mutable Matrix4x4 localToWorld;
    mutable bool worldDirty = true;
    uint64_t changeStamp = 0;
};

}  // namespace engine
