// A 3D rigid body: mass, drag, kinematic switch, velocities, frozen axes, sleeping and forces.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/math/vector3.h"

namespace engine {

namespace physics3d {
struct BodySlot;
}

/// How AddForce and its kin use the vector: FORCE (newtons, over the step) and ACCELERATION (ignores
/// mass) act over the step; IMPULSE (newton seconds) and VELOCITY_CHANGE (ignores mass) act at once.
enum class ForceMode { FORCE, IMPULSE, ACCELERATION, VELOCITY_CHANGE };

/// Makes its object a body moved by the 3D physics world. Its colliders are those on its object and on
/// descendants with no nearer body: together they form one compound shape. Before each step the body
/// follows its transform when code moved it (a kinematic body is moved there, a dynamic one teleported,
/// keeping its velocity); after the step a dynamic body writes its placement back to the transform.
/// Values may be set before the body is in the world; they apply when it enters. Angles are degrees.
/// Owned by its object; main thread only.
class Rigidbody : public Component {
public:
    static constexpr uint32_t FREEZE_POSITION_X = 1u << 0;
    static constexpr uint32_t FREEZE_POSITION_Y = 1u << 1;
    static constexpr uint32_t FREEZE_POSITION_Z = 1u << 2;
    static constexpr uint32_t FREEZE_ROTATION_X = 1u << 3;
    static constexpr uint32_t FREEZE_ROTATION_Y = 1u << 4;
    static constexpr uint32_t FREEZE_ROTATION_Z = 1u << 5;
    static constexpr uint32_t FREEZE_POSITION = 7u;
    static constexpr uint32_t FREEZE_ROTATION = 7u << 3;

    ~Rigidbody() override;

    /// Kilograms; values below 1e-4 are raised to it.
    float Mass() const { return mass; }
    void SetMass(float value);
    /// Linear drag per second: velocity shrinks by 1 / (1 + drag * dt) each step.
    float Drag() const { return drag; }
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    /// A kinematic body is moved only by its transform and pushes dynamic bodies; switching to kinematic
    /// stops the body, switching back lets forces and gravity act again.
    bool IsKinematic() const { return isKinematic; }
    void SetKinematic(bool value);
    /// Continuous collision: the body is swept between steps, so a thin or fast body (a drawn bar) stops
    /// at walls it would otherwise pass through in one step.
    bool ContinuousCollision() const { return continuousCollision; }
    void SetContinuousCollision(bool value);
    /// FREEZE_* flags, about the world axes.
    uint32_t Constraints() const { return static_cast<uint32_t>(constraints); }
    void SetConstraints(uint32_t value);

    /// World units per second.
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& value);
    /// Degrees per second about each world axis.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& degreesPerSecond);
    /// The centre of mass in world space (the volume-weighted centre of the colliders).
    Vector3 WorldCenterOfMass() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::FORCE);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::FORCE);
    /// A force at a world position: pushes and turns the body.
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::FORCE);
    /// A blast at `position`: acts at the body's point nearest to it, along the direction from the blast
    /// (lowered by `upwardsModifier`, which lifts the push) to that point, with `force` scaled down
    /// linearly to 0 at `radius`. Bodies farther than `radius` are not touched; radius 0 means no limit.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::FORCE);

    /// A sleeping body does not move until something touches it, a force is added or it is woken.
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    /// Internal to the physics library: the world's record of this body, or nullptr outside the world.
    physics3d::BodySlot* InternalSlot() const { return slot; }

    template <typename B>
    static void Reflect(B& b) {
        b.Field("mass", &Rigidbody::mass)
            .Field("drag", &Rigidbody::drag)
            .Field("angularDrag", &Rigidbody::angularDrag)
            .Field("useGravity", &Rigidbody::useGravity)
            .Field("isKinematic", &Rigidbody::isKinematic)
            .Field("constraints", &Rigidbody::constraints)
            .Field("continuousCollision", &Rigidbody::continuousCollision)
            .Method("WakeUp", &Rigidbody::WakeUp)
            .Method("Sleep", &Rigidbody::Sleep);
    }

private:
    friend class PhysicsWorld3D;
    friend struct physics3d::BodySlot;
    void Push();

    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    bool continuousCollision = false;
    int constraints = 0;  // FREEZE_* flags; an int so data files can hold it
    Vector3 pendingVelocity;
    Vector3 pendingAngularVelocity;
    physics3d::BodySlot* slot = nullptr;
};

}  // namespace engine
