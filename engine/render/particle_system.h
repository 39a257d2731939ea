#pragma once
// A world-space particle emitter drawn in code. Particles leave along the object's local +z
// axis turned by its world Euler angles and are seen side-on (the xy plane), so an emitter
// turned (0, 90, 0) sprays toward +x, (0, -90, 0) toward -x and (-90, 0, 0) straight up.
// Emission runs over time, over distance moved, and in timed bursts; each particle carries a
// start speed, size and colour, falls with a share of gravity and fades through colour and
// size over its life. Every emitter draws from its own generator, seeded from the engine's,
// so a seeded run repeats exactly.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"

namespace engine {

/// Piecewise-linear values over a particle's life (t from 0 to 1); no keys reads as 1.
struct ParticleCurve {
    std::vector<std::pair<float, float>> keys;  // (t, value), t ascending
    float At(float t) const;
    static ParticleCurve Constant(float v) { return {{{0, v}}}; }
    static ParticleCurve Line(float from, float to) { return {{{0, from}, {1, to}}}; }
};

/// Colour (multiplied onto the start colour) over a particle's life; no keys reads as white.
struct ParticleGradient {
    std::vector<std::pair<float, Color>> keys;  // (t, colour), t ascending
    Color At(float t) const;
    static ParticleGradient FadeOut(Color c = {1, 1, 1, 1}) { return {{{0, c}, {1, c.WithAlpha(0)}}}; }
};

struct ParticleBurst {
    float time = 0;  ///< seconds into each cycle
    int count = 10;
};

enum class ParticleLook {
    Circle,  ///< a flat dot
    Soft,    ///< a dot with a faint halo (dust, smoke, glow)
    Streak,  ///< a short line along the velocity (sparks, splashes)
    Square,  ///< a spinning square (flakes, confetti, rock chips)
};

class ParticleSystem : public Renderer {
public:
    struct Particle {
        Vec2 position;
        Vec2 velocity;
        float age = 0;
        float lifetime = 1;
        float size = 0.2f;
        Color color;
        float rotation = 0;  // degrees, Square only
        float spin = 0;      // degrees per second
    };

    // --- main -----------------------------------------------------------------------------
    float duration = 1;        ///< seconds of one emission cycle
    bool looping = false;      ///< cycles repeat until Stop
    bool playOnEnable = true;  ///< activation restarts the effect (pooled effects are reused)
    float startLifetimeMin = 0.6f, startLifetimeMax = 0.6f;
    float startSpeedMin = 3, startSpeedMax = 3;  ///< world units per second
    float startSizeMin = 0.2f, startSizeMax = 0.2f;  ///< world units (diameter)
    Color startColorA{1, 1, 1, 1}, startColorB{1, 1, 1, 1};  ///< each particle picks between the two
    float startSpinMax = 0;    ///< degrees per second, either way
    /// Multiplies world gravity (9.81 units/s² down); 0 floats, 1 falls like a ball.
    float gravityModifier = 0;
    /// Fraction of velocity lost per second (air drag), 0..
    float drag = 0;
    std::size_t maxParticles = 256;

    // --- emission -------------------------------------------------------------------------
    float rateOverTime = 0;      ///< particles per second while emitting
    float rateOverDistance = 0;  ///< particles per world unit the emitter moves
    std::vector<ParticleBurst> bursts;

    // --- shape: a cone around local +z ----------------------------------------------------
    float coneAngle = 25;    ///< half-angle in degrees; 90 is a hemisphere, 180 all round
    float shapeRadius = 0;   ///< particles start on a disc of this radius across the cone's base

    // --- over life and look ---------------------------------------------------------------
    ParticleGradient colorOverLifetime;
    ParticleCurve sizeOverLifetime;
    ParticleLook look = ParticleLook::Circle;

    /// Restarts the cycle (clearing what is on screen) and emits from now on.
    void Play();
    /// Stops emitting; live particles run out unless clear is set.
    void Stop(bool clear = false);
    void Clear() { particles.clear(); }
    /// Emits `count` particles at once, whether playing or not.
    void Emit(int count);
    bool IsEmitting() const { return emitting; }
    /// Emitting, or particles still on screen.
    bool IsAlive() const { return emitting || !particles.empty(); }
    const std::vector<Particle>& Particles() const { return particles; }
    uint64_t EmittedCount() const { return emitted; }

    /// Advances the emitter by dt seconds (Update does this with the frame's time).
    void Simulate(float dt);

    /// Side-on direction of local +z under world Euler angles (degrees): x and y of the
    /// turned axis, not normalised (an axis pointing into the screen projects to nothing).
    static Vec2 ForwardOnScreen(Vec3 eulerDegrees);
    /// Any local vector turned by Euler angles applied z, then x, then y.
    static Vec3 Rotate(Vec3 v, Vec3 eulerDegrees);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(DrawList& list, const RenderContext& context) override;

private:
    void EmitAt(Vec2 origin, Vec3 euler);
    float RandomIn(float lo, float hi) { return hi > lo ? random.Range(lo, hi) : lo; }

    std::vector<Particle> particles;
    Random random;
    bool emitting = false;
    float cycleTime = 0;
    float rateCarry = 0;      // fractional particles between frames (time)
    float distanceCarry = 0;  // fractional particles between frames (distance)
    std::size_t nextBurst = 0;
    Vec2 lastPosition;
    bool hasLastPosition = false;
    uint64_t emitted = 0;
};

}  // namespace engine
