// Particle emission and simulation.
#include "engine/anim/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"

namespace engine {

namespace {
template <typename F>
void ForEmitters(GameObject& root, bool withChildren, F&& f) {
    std::vector<ParticleSystem*> systems;
    if (withChildren) {
        root.GetComponentsInChildren(systems, true);
    } else {
        root.GetComponents(systems);
    }
    for (ParticleSystem* s : systems)
        f(*s);
}
}  // namespace

void ParticleSystem::Awake() {
    random.seed(static_cast<uint32_t>(seed) == 0 ? 1u : static_cast<uint32_t>(seed));
    if (playOnAwake) Play(false);
}

void ParticleSystem::Play(bool withChildren) {
    ForEmitters(GetGameObject(), withChildren, [](ParticleSystem& s) {
        s.playing = true;
        s.cycleTime = 0;
        s.emitDebt = 0;
        s.Emit(s.burstCount);
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForEmitters(GetGameObject(), withChildren, [clear](ParticleSystem& s) {
        s.playing = false;
        if (clear) s.particles.clear();
    });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    bool alive = false;
    ForEmitters(GetGameObject(), withChildren,
                [&alive](ParticleSystem& s) { alive = alive || s.playing || !s.particles.empty(); });
    return alive;
}

void ParticleSystem::Update() {
    // Flying particles are drawn at the full frame rate.
    if (playing || !particles.empty()) {
        if (Engine* engine = Engine::Current()) engine->KeepFullRate();
    }
    Simulate(Time::DeltaTime());
}

Vector3 ParticleSystem::RandomDirection() {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // Uniform over the cone's cap: cos(theta) uniform between cos(coneAngle) and 1.
    const float cosMax = std::cos(Mathf::Clamp(coneAngle, 0.0f, 180.0f) * Mathf::DEG2RAD);
    const float cosTheta = 1.0f - unit(random) * (1.0f - cosMax);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = unit(random) * 2.0f * Mathf::PI;
    const Vector3 local(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));  // about +y
    const Vector3 axis = direction.Normalized();
    if (axis.SqrMagnitude() == 0) return local;
    return Quaternion::FromToRotation(Vector3::Up(), axis) * local;
}

void ParticleSystem::Emit(int count) {
    const int room = std::max(0, maxParticles - static_cast<int>(particles.size()));
    for (int i = 0; i < std::min(count, room); ++i) {
        Particle p;
        p.velocity = RandomDirection() * startSpeed;
        p.lifetime = std::max(lifetime, 1e-4f);
        p.size = startSize;
        p.color = startColor;
        particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime <= 0) return;
    for (Particle& p : particles) {
        p.age += deltaTime;
        p.velocity += gravity * deltaTime;
        p.position += p.velocity * deltaTime;
        const float life = Mathf::Clamp01(p.age / p.lifetime);
        p.size = Mathf::LerpUnclamped(startSize, endSize, life);
        p.color = Color::LerpUnclamped(startColor, endColor, life);
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing) return;
    cycleTime += deltaTime;
    emitDebt += rate * deltaTime;
    const int due = static_cast<int>(emitDebt);
    emitDebt -= static_cast<float>(due);
    Emit(due);
    if (cycleTime < duration) return;
    if (!loop) {
        playing = false;
        return;
    }
    cycleTime = std::fmod(cycleTime, std::max(duration, 1e-3f));
    Emit(burstCount);
}

}  // namespace engine
