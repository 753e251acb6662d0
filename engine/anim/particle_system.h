// A simple particle emitter: bursts and a rate, lifetime, speed in a cone, gravity, size and colour over
// life.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"

namespace engine {

struct Particle {
    Vector3 position;  // in the emitter's local space
    Vector3 velocity;  // units per second
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color;
};

/// Emits and simulates particles in its object's local space each Update (scaled time). Play and Stop act
/// on the child emitters too unless told otherwise; a stopped emitter's particles live out their lifetime.
/// Randomness comes from a generator seeded by `seed`, so runs repeat. Drawing is the renderer's (it reads
/// Particles() and `sprite`). Main thread only.
class ParticleSystem : public Component {
public:
    template <typename B>
    static void Reflect(B& b);

    void Play(bool withChildren = true);
    /// Ends emission; with `clear` the living particles go at once.
    void Stop(bool withChildren = true, bool clear = false);
    /// True while emitting.
    bool IsPlaying() const { return playing; }
    /// True while emitting or while any particle lives, here or (with `withChildren`) in a child emitter.
    bool IsAlive(bool withChildren = true) const;
    const std::vector<Particle>& Particles() const { return particles; }
    /// Advances emission and particles by `deltaTime` seconds; Update calls it.
    void Simulate(float deltaTime);

    void Awake() override;
    void Update() override;

    int burstCount = 10;            // emitted at the start of each cycle
    float rate = 0;                 // further particles per second while playing
    float duration = 1;             // seconds of one emission cycle
    bool loop = false;              // start a new cycle when one ends
    float lifetime = 1;             // seconds
    float startSpeed = 5;           // units per second
    Vector3 direction{0, 1, 0};     // centre of the emission cone
    float coneAngle = 25;           // half-angle in degrees
    Vector3 gravity{0, -9.81f, 0};  // units per second squared
    float startSize = 1;
    float endSize = 0;
    Color startColor = Color::White();
    Color endColor = Color(1, 1, 1, 0);
    std::string sprite;  // resource path for the renderer
    bool playOnAwake = true;
    int maxParticles = 1000;
    int seed = 1;

private:
    void PlayFromEvent() { Play(); }
    void StopFromEvent() { Stop(); }
    void Emit(int count);
    Vector3 RandomDirection();

    std::vector<Particle> particles;
    std::minstd_rand random;
    bool playing = false;
    float cycleTime = 0;
    float emitDebt = 0;
};

template <typename B>
void ParticleSystem::Reflect(B& b) {
    b.Field("burstCount", &ParticleSystem::burstCount)
        .Field("rate", &ParticleSystem::rate)
        .Field("duration", &ParticleSystem::duration)
        .Field("loop", &ParticleSystem::loop)
        .Field("lifetime", &ParticleSystem::lifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("direction", &ParticleSystem::direction)
        .Field("coneAngle", &ParticleSystem::coneAngle)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("sprite", &ParticleSystem::sprite)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("seed", &ParticleSystem::seed)
        .Method("Play", &ParticleSystem::PlayFromEvent)
        .Method("Stop", &ParticleSystem::StopFromEvent);
}

}  // namespace engine
