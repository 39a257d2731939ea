/*
 * Simulates particles as plain values in one vector and draws them from there. Simulate ages and
 * moves the live ones, drops the expired, then adds new ones from bursts, elapsed time and
 * distance moved, all through EmitAt. Emission alone consumes this emitter's random sequence after
 * seeding, so drawing more or less often doesn't change a run. Bursts have to be in time order;
 * Play sorts them, so call it after editing the list.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/engine.h"
#include "engine/core/game_object.h"

namespace engine {
namespace {

constexpr float GRAVITY = 9.81f;

// Finds the first key at or after t and blends from the key before it; times outside the keys hold
// the first or last value. With keys (0, 1) and (1, 0), t = 0.25 gives 0.75.
template <typename T, typename Lerp>
T Sample(const std::vector<std::pair<float, T>>& keys, float t, T fallback, Lerp lerp) {
    if (keys.empty()) return fallback;
    if (t <= keys.front().first) return keys.front().second;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].first) {
            const auto& [t0, v0] = keys[i - 1];
            const auto& [t1, v1] = keys[i];
            const float span = t1 - t0;
            // Two keys at almost the same time act as a step, which avoids dividing by nearly
            // zero.
            return span > 1e-6f ? lerp(v0, v1, (t - t0) / span) : v1;
        }
    }
    return keys.back().second;
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

float ParticleCurve::At(float t) const {
    return Sample<float>(keys, t, 1.0f, [](float a, float b, float u) { return Lerp(a, b, u); });
}

Color ParticleGradient::At(float t) const {
    return Sample<Color>(keys, t, Color{1, 1, 1, 1}, [](Color a, Color b, float u) { return Color::Lerp(a, b, u); });
}

Vec3 ParticleSystem::Rotate(Vec3 v, Vec3 e) {
    // Left-handed axes (x right, y up, z into the screen), angles applied z, x, then y:
    // turning +z by +90 about y gives +x, by -90 about x gives +y.
    const float cx = std::cos(e.x * DEG2RAD), sx = std::sin(e.x * DEG2RAD);
    const float cy = std::cos(e.y * DEG2RAD), sy = std::sin(e.y * DEG2RAD);
    const float cz = std::cos(e.z * DEG2RAD), sz = std::sin(e.z * DEG2RAD);
    Vec3 a{v.x * cz - v.y * sz, v.x * sz + v.y * cz, v.z};
    Vec3 b{a.x, a.y * cx - a.z * sx, a.y * sx + a.z * cx};
    return {b.x * cy + b.z * sy, b.y, -b.x * sy + b.z * cy};
}

Vec2 ParticleSystem::ForwardOnScreen(Vec3 eulerDegrees) { return Rotate({0, 0, 1}, eulerDegrees).XY(); }

void ParticleSystem::Awake() {
    // One draw from the engine's generator: emitters stay independent of each other's use.
    Random& shared = GetEngine().Rand();
    // The cast makes the product 64-bit, so it can't overflow an int, and the + 1 keeps the seed
    // from being zero.
    random.Seed(static_cast<uint64_t>(shared.Range(0, 1 << 30)) * 2654435761ull + 1);
}

void ParticleSystem::OnEnable() {
    // A reused object may wake up far from where it was; forgetting the old place stops distance
    // emission from drawing a trail between the two.
    hasLastPosition = false;
    if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    emitting = false;
    particles.clear();
}

void ParticleSystem::Play() {
    particles.clear();
    emitting = true;
    cycleTime = 0;
    rateCarry = 0;
    distanceCarry = 0;
    nextBurst = 0;
    // The burst loops stop at the first one not yet due, so an unsorted list would hold back
    // earlier bursts behind a later one.
    std::sort(bursts.begin(), bursts.end(), [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    if (Object()) {
        lastPosition = GetTransform().Position().XY();
        hasLastPosition = true;
    }
    // Bursts at the very start go out with the call, where the emitter stands now.
    while (nextBurst < bursts.size() && bursts[nextBurst].time <= 0) Emit(bursts[nextBurst++].count);
}

void ParticleSystem::Stop(bool clear) {
    emitting = false;
    if (clear) particles.clear();
}

void ParticleSystem::Emit(int count) {
    // Without an owning object the emitter works from the world origin, unturned.
    const Vec3 euler = Object() ? GetTransform().EulerAngles() : Vec3{};
    const Vec2 origin = Object() ? GetTransform().Position().XY() : Vec2{};
    for (int i = 0; i < count; ++i) EmitAt(origin, euler);
}

void ParticleSystem::EmitAt(Vec2 origin, Vec3 euler) {
    // With a cap of zero the next line would erase from an empty vector.
    if (maxParticles == 0) return;
    if (particles.size() >= maxParticles) particles.erase(particles.begin());  // oldest makes room
    // A direction inside the cone, uniform over the spherical cap around +z.
    const float cap = std::clamp(coneAngle, 0.0f, 180.0f) * DEG2RAD;
    // Equal steps of the cosine cover equal areas of the sphere, while picking the angle evenly
    // would crowd the axis. At coneAngle 90 the cosine runs from 1 to 0, so half the particles
    // leave at more than 60 degrees from the axis.
    const float cosTheta = Lerp(1.0f, std::cos(cap), random.Value());
    // Rounding can push the difference just below zero, which would make the root NaN.
    const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
    const float phi = random.Range(0.0f, 2 * PI);
    const Vec3 local{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
    Vec3 offset{};
    if (shapeRadius > 0) {
        // The root spreads points evenly over the disc's area: a draw of 0.25 lands at half the
        // radius, inside which lies a quarter of the area.
        const float r = shapeRadius * std::sqrt(random.Value());
        const float a = random.Range(0.0f, 2 * PI);
        offset = Rotate({r * std::cos(a), r * std::sin(a), 0}, euler);
    }
    Particle p;
    p.position = origin + offset.XY();
    // The depth part of the direction is dropped without rescaling, so particles heading into or
    // out of the screen look slower.
    p.velocity = Rotate(local, euler).XY() * RandomIn(startSpeedMin, startSpeedMax);
    // The floor keeps Draw's age / lifetime from dividing by zero.
    p.lifetime = std::max(0.01f, RandomIn(startLifetimeMin, startLifetimeMax));
    p.size = RandomIn(startSizeMin, startSizeMax);
    p.color = Color::Lerp(startColorA, startColorB, random.Value());
    p.rotation = random.Range(0.0f, 360.0f);
    p.spin = startSpinMax > 0 ? random.Range(-startSpinMax, startSpinMax) : 0;
    particles.push_back(p);
    ++emitted;
}

void ParticleSystem::Update() { Simulate(GetEngine().Time().deltaTime); }

void ParticleSystem::Simulate(float dt) {
    // The negated test also refuses NaN. A refused step leaves lastPosition alone, so movement
    // during a pause counts in the next real step.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    const Vec3 euler = Object() ? GetTransform().EulerAngles() : Vec3{};
    const Vec2 here = Object() ? GetTransform().Position().XY() : Vec2{};

    // Age and move what is already out, then add the new ones where the emitter is now.
    const float keep = drag > 0 ? 1.0f / (1.0f + dt * drag) : 1.0f;
    for (Particle& p : particles) {
        p.age += dt;
        p.velocity.y -= GRAVITY * gravityModifier * dt;
        // The factor can't turn negative however long the step, so drag slows a particle without
        // reversing it: drag 2 over 0.5 s halves the velocity.
        p.velocity *= keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
    }
    // Survivors keep their order, which EmitAt relies on to find the oldest at the front.
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting) {
        cycleTime += dt;
        // Bursts whose moment fell inside this frame, cycle after cycle when looping.
        while (true) {
            while (nextBurst < bursts.size() && bursts[nextBurst].time <= cycleTime) {
                Emit(bursts[nextBurst].count);
                ++nextBurst;
            }
            // A duration of zero or less must leave here, as subtracting it would never bring
            // cycleTime down. With duration 1, a looping step from 0.9 to 1.4 wraps to 0.4 and
            // then fires the next cycle's burst at 0.2.
            if (!looping || cycleTime < duration || duration <= 0) break;
            cycleTime -= duration;
            nextBurst = 0;
        }
        float emitTime = dt;
        if (!looping && cycleTime >= duration) {
            // Counts just the part of the step before the cycle ended: with duration 1, a step of
            // 0.3 from 0.9 emits for 0.1 s.
            emitTime = std::max(0.0f, dt - (cycleTime - duration));
            emitting = false;
        }
        // At 10 per second and 0.016 s steps each frame adds 0.16, so the first particle appears
        // on the seventh frame and 0.12 carries over.
        rateCarry += rateOverTime * emitTime;
        const int byTime = static_cast<int>(rateCarry);
        rateCarry -= static_cast<float>(byTime);
        for (int i = 0; i < byTime; ++i) EmitAt(here, euler);

        if (rateOverDistance > 0 && hasLastPosition) {
            const Vec2 moved = here - lastPosition;
            distanceCarry += moved.Length() * rateOverDistance;
            const int byDistance = static_cast<int>(distanceCarry);
            distanceCarry -= static_cast<float>(byDistance);
            // Spread along the path so a fast emitter leaves a line, not clumps.
            for (int i = 0; i < byDistance; ++i)
                EmitAt(lastPosition + moved * (static_cast<float>(i + 1) / byDistance), euler);
        }
    }
    // Tracked even while not emitting, so raising rateOverDistance later doesn't pay out for old
    // travel.
    lastPosition = here;
    hasLastPosition = true;
}

void ParticleSystem::Draw(DrawList& list, const RenderContext&) {
    for (const Particle& p : particles) {
        const float t = Clamp01(p.age / p.lifetime);
        const Color c = Multiply(p.color, colorOverLifetime.At(t));
        const float size = p.size * sizeOverLifetime.At(t);
        if (c.a <= 0.003f || size <= 0) continue;
        const float r = size * 0.5f;
        switch (look) {
            case ParticleLook::Circle:
                list.FillCircle(p.position, r, c);
                break;
            case ParticleLook::Soft:
                // The halo goes down first so that the dot covers its middle.
                list.FillCircle(p.position, r * 1.8f, c.WithAlpha(c.a * 0.25f));
                list.FillCircle(p.position, r, c);
                break;
            case ParticleLook::Streak: {
                const float speed = p.velocity.Length();
                const Vec2 dir = speed > 1e-4f ? p.velocity / speed : Vec2{0, 1};
                // Length follows speed but stays between one and four sizes: size 0.2 at speed 10
                // gives 0.6, at speed 3 it stays 0.2.
                const float length = std::max(size, std::min(speed * 0.06f, size * 4));
                const Vec2 pts[2] = {p.position - dir * (length * 0.5f), p.position + dir * (length * 0.5f)};
                list.StrokePolyline(pts, size * 0.45f, c);
                break;
            }
            case ParticleLook::Square: {
                const float a = p.rotation * DEG2RAD;
                const Vec2 u{std::cos(a) * r, std::sin(a) * r};
                const Vec2 v{-u.y, u.x};
                const Vec2 pts[4] = {p.position + u + v, p.position - u + v, p.position - u - v, p.position + u - v};
                list.FillConvexPolygon(pts, c);
                break;
            }
        }
    }
}

}  // namespace engine
