// Transform hierarchy maths: cached world matrices, world/local conversions and re-parenting.
#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace engine {

namespace {
// Local position, rotation and scale are what is stored; world values are derived from them
// through the parent chain. Local setters end in Invalidate, which marks the whole subtree dirty,
// and LocalToWorldMatrix rebuilds its cached matrix on the next read. World setters convert their
// value into the parent's space and then use the local setters. Parent and child links live in
// GameObject and are followed through owner.
float SafeDivide(float a, float b) {
    return b == 0.0f ? 0.0f : a / b;
}
}  // namespace

Transform* Transform::Parent() const {
    return owner->parent ? &owner->parent->transform : nullptr;
}

size_t Transform::ChildCount() const {
    return owner->children.size();
}

Transform* Transform::GetChild(size_t index) const {
    GameObject* c = owner->Child(index);
    return c ? &c->transform : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = owner->Find(path);
    return found ? &found->transform : nullptr;
}

Transform* Transform::Root() {
    Transform* at = this;
    while (Transform* p = at->Parent())
        at = p;
    return at;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at; at = at->Parent()) {
        if (at == &ancestor) return true;
    }
    return false;
}

// Returns true without work if the parent is unchanged, and false if the new parent is this
// transform or one of its descendants, which would close a loop.
bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* np = newParent ? newParent->owner : nullptr;
    if (np == owner->parent) return true;
    if (newParent && newParent->IsChildOf(*this)) return false;
    // World values are read before detaching; afterwards they would be computed through a
    // different parent chain.
    const Vector3 position = Position();
    const Quaternion rotation = Rotation();
    const Vector3 scale = LossyScale();
    Scene* targetScene = np ? np->scene : owner->scene;
    auto self = owner->DetachFromOwner();
    if (!self) return false;
    owner->AttachTo(targetScene, np, std::move(self), false);
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
        Vector3 parentScale = newParent ? newParent->LossyScale() : Vector3::One();
        // A world scale of 6 under a parent scale of 2 gives a local 3; a parent scale of 0 gives
        // 0 instead of a division by zero.
        SetLocalScale(Vector3(SafeDivide(scale.x, parentScale.x), SafeDivide(scale.y, parentScale.y),
                              SafeDivide(scale.z, parentScale.z)));
    }
    owner->UpdateActiveInHierarchy(np ? np->activeInHierarchy : owner->scene != nullptr);
    return true;
}

size_t Transform::GetSiblingIndex() const {
    auto* list = owner->OwnerList();
    if (!list) return 0;
    for (size_t i = 0; i < list->size(); ++i) {
        if ((*list)[i].get() == owner) return i;
    }
    return 0;
}

void Transform::SetSiblingIndex(size_t index) {
    auto* list = owner->OwnerList();
    if (!list || list->empty()) return;
    size_t from = GetSiblingIndex();
    // The index is the final place: moving A in A B C D to 2 removes it, then inserts at 2, giving
    // B C A D.
    size_t to = std::min(index, list->size() - 1);
    if (from == to) return;
    auto self = std::move((*list)[from]);
    list->erase(list->begin() + static_cast<std::ptrdiff_t>(from));
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(to), std::move(self));
}

void Transform::SetAsLastSibling() {
    // For an empty list size() - 1 wraps round, but SetSiblingIndex returns before using it.
    if (auto* list = owner->OwnerList()) SetSiblingIndex(list->size() - 1);
}

// Descendants are visited even if already dirty, so their change stamps count this change too; the
// cost grows with the subtree.
void Transform::Invalidate() {
    worldDirty = true;
    ++changeStamp;
    for (auto& c : owner->children)
        c->transform.Invalidate();
}

void Transform::SetLocalPosition(const Vector3& value) {
    localPosition = value;
    Invalidate();
}

void Transform::SetLocalRotation(const Quaternion& value) {
    localRotation = value.Normalized();
    Invalidate();
}

void Transform::SetLocalScale(const Vector3& value) {
    localScale = value;
    Invalidate();
}

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    SetLocalRotation(Quaternion::Euler(degrees));
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    // Both fields are set before one Invalidate, which saves a second walk over the subtree.
    localPosition = position;
    localRotation = rotation.Normalized();
    Invalidate();
}

const Matrix4x4& Transform::LocalToWorldMatrix() const {
    if (worldDirty) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition, localRotation, localScale);
        const Transform* p = Parent();
        // The parent's call refreshes its own ancestors first. Its matrix stands on the left so
        // that the local values apply first.
        localToWorld = p ? p->LocalToWorldMatrix() * local : local;
        worldDirty = false;
    }
    return localToWorld;
}

Matrix4x4 Transform::WorldToLocalMatrix() const {
    return LocalToWorldMatrix().Inverse();
}

Vector3 Transform::Position() const {
    const Matrix4x4& m = LocalToWorldMatrix();
    return Vector3(m(0, 3), m(1, 3), m(2, 3));
}

Quaternion Transform::Rotation() const {
    const Transform* p = Parent();
    return p ? p->Rotation() * localRotation : localRotation;
}

Vector3 Transform::LossyScale() const {
    // Undo the world rotation; what is left on the diagonal is the scale along the object's own axes.
    Matrix4x4 m = Matrix4x4::Rotate(Quaternion::Inverse(Rotation())) * LocalToWorldMatrix();
    // A rotated child of an unevenly scaled parent can be sheared; that part lies off the diagonal
    // and is lost.
    return Vector3(m(0, 0), m(1, 1), m(2, 2));
}

void Transform::SetPosition(const Vector3& value) {
    const Transform* p = Parent();
    // With the parent at x = 10, unrotated and scaled by 2, a world x of 14 becomes a local x of
    // 2.
    SetLocalPosition(p ? p->WorldToLocalMatrix().MultiplyPoint3x4(value) : value);
}

void Transform::SetRotation(const Quaternion& value) {
    const Transform* p = Parent();
    SetLocalRotation(p ? Quaternion::Inverse(p->Rotation()) * value : value);
}

void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(Quaternion::Euler(degrees));
}

Vector3 Transform::Right() const {
    return Rotation() * Vector3::Right();
}

Vector3 Transform::Up() const {
    return Rotation() * Vector3::Up();
}

Vector3 Transform::Forward() const {
    return Rotation() * Vector3::Forward();
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
    return LocalToWorldMatrix().MultiplyPoint3x4(local);
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
    return WorldToLocalMatrix().MultiplyPoint3x4(world);
}

Vector3 Transform::TransformDirection(const Vector3& local) const {
    // Scale is left out, unlike in TransformVector, which goes through the full matrix.
    return Rotation() * local;
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
    return Quaternion::Inverse(Rotation()) * world;
}

Vector3 Transform::TransformVector(const Vector3& local) const {
    return LocalToWorldMatrix().MultiplyVector(local);
}

void Transform::Translate(const Vector3& delta, bool worldSpace) {
    // A local delta is turned but not scaled, so the object moves by the delta's own length in
    // world units.
    SetPosition(Position() + (worldSpace ? delta : TransformDirection(delta)));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool worldSpace) {
    Quaternion by = Quaternion::Euler(eulerDegrees);
    if (worldSpace) {
        // Multiplying on the left turns about the world axes, on the right about the object's own.
        SetRotation(by * Rotation());
    } else {
        SetLocalRotation(localRotation * by);
    }
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    Vector3 forward = worldTarget - Position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it was.
    if (forward.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

}  // namespace engine
