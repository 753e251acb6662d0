// The raw Bullet capsule-chain world. Every number Bullet is given is computed with the same operations,
// in the same order, as the engine computes it from the scenario's transforms (world matrices, lossy
// scale, placement relative to the body, volume-weighted principal frame), so the two worlds are
// bit-identical. Objects enter Bullet in the engine's order: the platforms, then the bodies.
#include "bench/physics3d/raw_capsule_chains.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bench/physics3d/capsule_chains_layout.h"
#include "engine/math/mathf.h"
#include "engine/math/matrix4x4.h"

namespace physicsbench {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

namespace {

// Only the damping conversion uses this. Step takes its own dt, so the two must agree for drag to
// shrink velocity by the intended factor.
constexpr float FIXED_STEP = 0.02f;
constexpr float MIN_EXTENT = 1e-3f;
constexpr float TOUCH_DISTANCE = 0.01f;
constexpr float SLEEP_THRESHOLD = 0.05f;
constexpr float ANGULAR_DRAG = 0.05f;

btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
// Bullet's quaternion constructor takes w last, the same order as the fields here.
btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}

// Bullet's damping factor for a per-second drag at the fixed step: velocity shrinks by 1 / (1 + drag dt).
float Damping(float drag) {
    // Bullet multiplies velocity by (1 - damping)^dt each step, so the wanted per-step factor is
    // raised to 1 / dt to cancel that exponent. For drag 0.05 the factor is 1 / 1.001, its 50th
    // power is about 0.9513, and the damping comes out near 0.0487.
    const float perStep = 1.0f / (1.0f + drag * FIXED_STEP);
    return std::clamp(1.0f - std::pow(perStep, 1.0f / FIXED_STEP), 0.0f, 1.0f);
}

// A capsule along its local y axis, at an absolute world scale.
struct Capsule {
    float radius;
    // Full height from tip to tip, both round caps included.
    float height;
    Vector3 scale;
    Vector3 position;  // relative to the body's object
    Quaternion rotation;
};

// Cylinder plus the two caps, which together make one sphere. Radius 0.1 and height 0.4 at scale 1
// leave a cylinder of 0.2, so the volume is about 0.0063 + 0.0042 = 0.0105. Only the ratios
// between pieces matter, since AddChain divides by the total.
float CapsuleVolume(const Capsule& c) {
    const float r = c.radius * std::max(c.scale.x, c.scale.z);
    const float cylinder = std::max(0.0f, c.height * c.scale.y - 2 * r);
    return engine::Mathf::PI * r * r * cylinder + 4.0f / 3.0f * engine::Mathf::PI * r * r * r;
}

std::unique_ptr<btCapsuleShape> CapsuleShape(const Capsule& c) {
    const float r = std::max(MIN_EXTENT, c.radius * std::max(c.scale.x, c.scale.z));
    // btCapsuleShape wants the distance between the cap centres, not the full height, so both
    // radii come off. A capsule shorter than its two caps becomes a sphere.
    const float cylinder = std::max(0.0f, c.height * c.scale.y - 2 * r);
    return std::make_unique<btCapsuleShape>(r, cylinder);
}

}  // namespace

// Owns everything Bullet points to. Bullet keeps raw pointers, so member order matters: within a
// Body the rigid body is destroyed first, then its compound, then the child shapes.
struct RawCapsuleChains::World {
    struct Body {
        std::vector<std::unique_ptr<btCapsuleShape>> shapes;
        std::unique_ptr<btCompoundShape> compound;
        std::unique_ptr<btRigidBody> body;
        // The principal frame (centre of mass and inertia axes) expressed in the space of the
        // body's object. It converts between Bullet's pose and the object's pose.
        btTransform principal;
        // The pose last read back: what the engine's transform of the body would hold.
        Vector3 position;
        Quaternion rotation;
    };

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btBoxShape>> platformShapes;
    std::vector<std::unique_ptr<btCollisionObject>> platforms;
    std::vector<Body> bodies;
    int touching = 0;
    Vector3 contactSum;

    // Members are destroyed in reverse order, so bodies and platforms would go before the Bullet
    // world. They are taken out of it here, while both sides still exist.
    ~World() {
        for (Body& b : bodies)
            world.removeRigidBody(b.body.get());
        for (auto& p : platforms)
            world.removeCollisionObject(p.get());
    }

    void AddPlatform(int index) {
        const btVector3 half(std::max(MIN_EXTENT, PLATFORM_WIDTH * 0.5f),
                             std::max(MIN_EXTENT, 2 * PLATFORM_HALF_HEIGHT * 0.5f),
                             std::max(MIN_EXTENT, PLATFORM_WIDTH * 0.5f));
        auto shape = std::make_unique<btBoxShape>(half);
        // As the engine does for thin boxes: the margin never rounds more than a quarter of the thickness.
        shape->setMargin(std::min(0.04f, 0.25f * half[half.minAxis()]));
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape.get());
        object->setWorldTransform(btTransform(
            ToBt(Quaternion::Identity()), ToBt(Vector3(static_cast<float>(index) * PLATFORM_SPACING, 0, 0))));
        world.addCollisionObject(object.get());
        platforms.push_back(std::move(object));
        // The collision object holds only a raw pointer to its shape, so the shape has to be kept
        // as long as the object.
        platformShapes.push_back(std::move(shape));
    }

    void AddChain(int index, int capsules, int platformCount) {
        // The body's object and its pieces, as the transforms hold them.
        const Vector3 origin = ChainOrigin(index, platformCount);
        const Quaternion turn = ChainTurn(index).Normalized();
        const Matrix4x4 rootMatrix = Matrix4x4::TRS(origin, turn, Vector3::One());
        const Vector3 rootPosition = rootMatrix.GetPosition();
        const Quaternion inverse = Quaternion::Inverse(turn);
        std::vector<Capsule> pieces;
        for (int k = 0; k < capsules; ++k) {
            const Vector3 a = ChainPoint(index, k, capsules);
            const Vector3 b = ChainPoint(index, k + 1, capsules);
            const Quaternion local = Quaternion::FromToRotation(Vector3::Up(), b - a).Normalized();
            // Going through matrices looks roundabout for an unscaled piece, but a shorter formula
            // could round differently, and one changed bit is enough to change the final hash.
            const Matrix4x4 matrix = rootMatrix * Matrix4x4::TRS((a + b) * 0.5f, local, Vector3::One());
            const Quaternion rotation = turn * local;
            // Undoing the rotation leaves the scale on the diagonal. It is 1 in exact maths, yet
            // rounding may leave it slightly off, so it is computed rather than assumed.
            const Matrix4x4 unrotated = Matrix4x4::Rotate(Quaternion::Inverse(rotation)) * matrix;
            Capsule c;
            c.radius = CAPSULE_RADIUS;
            c.height = Vector3::Distance(a, b) + 2 * CAPSULE_RADIUS;
            c.scale = {std::fabs(unrotated(0, 0)), std::fabs(unrotated(1, 1)), std::fabs(unrotated(2, 2))};
            c.position = inverse * (matrix.MultiplyPoint3x4(Vector3()) - rootPosition);
            c.rotation = inverse * rotation;
            pieces.push_back(c);
        }

        // The compound about the centre of mass, with mass following volume.
        Body b;
        const int n = capsules;
        // A temporary compound about the object's origin, needed only to find the principal frame.
        // The final compound reuses its child shapes, which b.shapes owns.
        btCompoundShape layout(false, n);
        btAlignedObjectArray<btScalar> masses;
        float total = 0;
        for (const Capsule& c : pieces) {
            b.shapes.push_back(CapsuleShape(c));
            layout.addChildShape(btTransform(ToBt(c.rotation), ToBt(c.position)), b.shapes.back().get());
            masses.push_back(CapsuleVolume(c));
            total += masses[masses.size() - 1];
        }
        // The fractions now sum to 1, so the inertia computed below is per unit of mass and is
        // multiplied by the mass later.
        for (int i = 0; i < n; ++i)
            masses[i] = masses[i] / total;
        btVector3 unitInertia(0.4f, 0.4f, 0.4f);
        b.principal.setIdentity();
        layout.calculatePrincipalAxisTransform(&masses[0], b.principal, unitInertia);
        b.compound = std::make_unique<btCompoundShape>(true, n);
        // Bullet puts a body's origin at its centre of mass and stores inertia as a diagonal, so
        // the children are shifted into the principal frame. With the centre at (0, 0.1, 0) and no
        // rotation, a child at (1, 0.3, 0) moves to (1, 0.2, 0).
        const btTransform toPrincipal = b.principal.inverse();
        for (int i = 0; i < n; ++i)
            b.compound->addChildShape(toPrincipal * layout.getChildTransform(i), layout.getChildShape(i));
        // A floor for each axis, so a very thin body cannot get a huge inverse inertia.
        for (int k = 0; k < 3; ++k)
            unitInertia[k] = std::max(unitInertia[k], 1e-4f);

        // Must equal the mass BuildChain sets in the engine's scene.
        const float mass = 1;
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.compound.get(), unitInertia * mass);
        b.body = std::make_unique<btRigidBody>(info);
        btRigidBody& body = *b.body;
        body.setSleepingThresholds(SLEEP_THRESHOLD, SLEEP_THRESHOLD);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        // Object pose times principal frame gives the centre-of-mass pose Bullet expects;
        // ReadPoses applies the inverse.
        const btTransform pose = btTransform(ToBt(turn), ToBt(rootPosition)) * b.principal;
        body.setWorldTransform(pose);
        // With no motion state the constructor starts from the identity pose, so the interpolation
        // pose has to be set along with the world pose.
        body.setInterpolationWorldTransform(pose);
        body.setCollisionFlags(body.getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT |
                                                            btCollisionObject::CF_KINEMATIC_OBJECT));
        body.setMassProps(mass, unitInertia * mass);
        body.activate(true);
        // The world-space inertia depends on both the rotation and the mass properties, so this
        // follows both.
        body.updateInertiaTensor();
        body.setDamping(0, Damping(ANGULAR_DRAG));
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        // Bullet stores gravity as a force scaled by mass, so the mass must be set first. The
        // world's own gravity must be set before chains are added.
        body.setGravity(world.getGravity());
        body.setLinearFactor(btVector3(1, 1, 1));
        body.setAngularFactor(btVector3(1, 1, 1));
        world.addRigidBody(&body);
        // Seeds the pose so that Hash is meaningful before the first step.
        b.position = origin;
        b.rotation = turn;
        bodies.push_back(std::move(b));
    }

    void ReadPoses() {
        for (Body& b : bodies) {
            // A sleeping body keeps the pose read while it was last active.
            if (!b.body->isActive()) continue;
            const btTransform pose = b.body->getWorldTransform() * b.principal.inverse();
            const btVector3& o = pose.getOrigin();
            const btQuaternion r = pose.getRotation();
            b.position = {o.x(), o.y(), o.z()};
            // Normalised on the way out and again as the transform stores it.
            b.rotation = Quaternion::Normalize(Quaternion(r.x(), r.y(), r.z(), r.w())).Normalized();
        }
    }

    void WalkContacts() {
        touching = 0;
        btVector3 sum(0, 0, 0);
        const int n = dispatcher.getNumManifolds();
        for (int i = 0; i < n; ++i) {
            const btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            for (int j = 0; j < m->getNumContacts(); ++j) {
                const btManifoldPoint& p = m->getContactPoint(j);
                // Manifolds also hold points that are still apart. A gap of 0.005 counts as
                // touching, as does any overlap (negative distance), while a gap of 0.02 is
                // skipped.
                if (p.getDistance() > TOUCH_DISTANCE) continue;
                sum += (p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f + p.m_normalWorldOnB;
                ++touching;
            }
        }
        contactSum = {sum.x(), sum.y(), sum.z()};
    }
};

RawCapsuleChains::RawCapsuleChains(int chains, int capsules, int platforms)
    : world(std::make_unique<World>()) {
    World& w = *world;
    w.world.setGravity(btVector3(0, -9.81f, 0));
    w.world.setSynchronizeAllMotionStates(false);
    for (int p = 0; p < platforms; ++p)
        w.AddPlatform(p);
    for (int c = 0; c < chains; ++c)
        w.AddChain(c, capsules, platforms);
}

// Defined here because the unique_ptr can only delete World where its type is complete.
RawCapsuleChains::~RawCapsuleChains() = default;

void RawCapsuleChains::Step(float dt) {
    // Zero substeps makes Bullet take one step of exactly dt, with no accumulator carrying time
    // over between calls.
    world->world.stepSimulation(dt, 0, dt);
    world->ReadPoses();
    world->WalkContacts();
}

// Follows build order, as HashChains does for the engine; another order would give another hash
// for the same poses.
uint64_t RawCapsuleChains::Hash() const {
    PoseHash hash;
    for (const World::Body& b : world->bodies)
        hash.Mix(b.position, b.rotation);
    return hash.Value();
}

// The count from the latest Step, and 0 before the first.
int RawCapsuleChains::TouchingPoints() const {
    return world->touching;
}

}  // namespace physicsbench
