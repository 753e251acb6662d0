// A 2D rigid body: dynamic, kinematic or static, with velocities, mass, gravity scale, forces and impulses.
#pragma once

#include "engine/core/component.h"
#include "engine/math/vector2.h"

namespace engine {

namespace physics2d {
struct BodySlot;
}

/// DYNAMIC bodies move under forces and gravity; KINEMATIC ones only by their velocity or their transform
/// and push dynamic ones; STATIC ones stay where their transform puts them.
enum class BodyType2D { DYNAMIC, KINEMATIC, STATIC };
/// FORCE acts over the step (newtons); IMPULSE at once (newton seconds).
enum class ForceMode2D { FORCE, IMPULSE };

/// Makes its object a body of the 2D world (the z = 0 plane; the object's z is left alone). Its colliders
/// are those on its object and on descendants with no nearer body. Before each step the body follows its
/// transform when code moved it; after the step a dynamic body writes its position and its rotation about z
/// back. Values may be set before the body is in the world. Angles in degrees. Owned by its object; main
/// thread only.
class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    BodyType2D BodyType() const { return bodyType; }
    /// Switchable at any time; switching to kinematic or static stops the body.
    void SetBodyType(BodyType2D value);
    bool IsKinematic() const { return bodyType == BodyType2D::KINEMATIC; }
    /// Kilograms, spread over the colliders by area; values below 1e-4 are raised to it.
    float Mass() const { return mass; }
    void SetMass(float value);
    float GravityScale() const { return gravityScale; }
    void SetGravityScale(float value);

    /// World units per second.
    Vector2 Velocity() const;
    void SetVelocity(const Vector2& value);
    /// Degrees per second, counter-clockwise positive.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    Vector2 WorldCenterOfMass() const;

    void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::FORCE);
    /// A force at a world point: pushes and turns the body.
    void AddForceAtPosition(const Vector2& force, const Vector2& position,
                            ForceMode2D mode = ForceMode2D::FORCE);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::FORCE);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    /// Internal to the physics library.
    physics2d::BodySlot* InternalSlot() const { return slot; }

    template <typename B>
    static void Reflect(B& b) {
        b.Enum("bodyType", &Rigidbody2D::bodyType,
               {{"DYNAMIC", BodyType2D::DYNAMIC},
                {"KINEMATIC", BodyType2D::KINEMATIC},
                {"STATIC", BodyType2D::STATIC}})
            .Field("mass", &Rigidbody2D::mass)
            .Field("gravityScale", &Rigidbody2D::gravityScale)
            .Method("WakeUp", &Rigidbody2D::WakeUp)
            .Method("Sleep", &Rigidbody2D::Sleep);
    }

private:
    friend class PhysicsWorld2D;
    void Push();

    BodyType2D bodyType = BodyType2D::DYNAMIC;
    float mass = 1;
    float gravityScale = 1;
    Vector2 pendingVelocity;
    float pendingAngularVelocity = 0;
    physics2d::BodySlot* slot = nullptr;
};

}  // namespace engine
