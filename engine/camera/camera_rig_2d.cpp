/*
 * Moves the camera once per Step: target weights advance, the weighted goal is found, pan and
 * boundaries adjust it, and a spring eases the position toward it. The spring's velocity carries
 * over between frames, so it is cleared when positioning is switched back on. Weights keep ramping
 * while positioning is off, because that check comes after them.
 */
#include "engine/camera/camera_rig_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/camera_rig_boundaries.h"
#include "engine/camera/camera_rig_pan_and_zoom.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/camera.h"

namespace engine {

namespace {

// Critically damped spring toward `goal`: no overshoot, smooth start and stop.
float SmoothDamp(float current, float goal, float& speed, float smoothTime, float dt) {
    // With no time passed the value stays put; with no smoothing it lands on the goal. Both avoid
    // dividing by zero or keeping stale speed.
    if (smoothTime <= 0 || dt <= 0) {
        speed = 0;
        return dt <= 0 ? current : goal;
    }
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - goal;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float next = goal + (change + temp) * decay;
    // Never pass the goal.
    if ((goal - current > 0) == (next > goal)) {
        // Both tests true means it passed from below, both false that it reached or passed from
        // above. Dropping the speed stops it from carrying on beyond.
        next = goal;
        speed = 0;
    }
    return next;
}

}  // namespace

void CameraRig2D::Awake() {
    // Only empty references are filled, so extensions assigned beforehand are kept.
    if (!boundaries) boundaries = Object()->GetComponent<CameraRigBoundaries>();
    if (!panAndZoom) panAndZoom = Object()->GetComponent<CameraRigPanAndZoom>();
}

Camera* CameraRig2D::ViewCamera() const { return Object()->GetComponent<Camera>(); }

void CameraRig2D::AddCameraTarget(Transform& target, float influenceH, float influenceV, float transitionTime,
                                  Vec2 offset) {
    auto it = std::find_if(targets.begin(), targets.end(), [&](const CameraTarget& t) { return t.transform == &target; });
    CameraTarget* t = nullptr;
    if (it != targets.end()) {
        t = &*it;
    } else {
        targets.push_back({});
        t = &targets.back();
        t->transform = &target;
        t->life = target.OwnerObject() ? target.OwnerObject()->Life() : nullptr;
        t->weight = 0;
    }
    t->influenceH = influenceH;
    t->influenceV = influenceV;
    t->offset = offset;
    t->transitionTime = std::max(0.0f, transitionTime);
    // Adding a target that is fading out cancels the fade; its weight climbs from its present
    // value instead of restarting at 0.
    t->removing = false;
    t->blendFrom = GetTransform().Position().XY();
    if (t->transitionTime <= 0) t->weight = 1;
}

void CameraRig2D::RemoveCameraTarget(const Transform& target, float transitionTime) {
    auto it = std::find_if(targets.begin(), targets.end(), [&](const CameraTarget& t) { return t.transform == &target; });
    if (it == targets.end()) return;
    if (transitionTime <= 0) {
        targets.erase(it);
        return;
    }
    it->removing = true;
    it->transitionTime = transitionTime;
    // As the weight falls, the target's share of the goal slides back to this point.
    it->blendFrom = GetTransform().Position().XY();
}

bool CameraRig2D::IsCameraTarget(const Transform& target) const {
    return std::any_of(targets.begin(), targets.end(),
                       [&](const CameraTarget& t) { return t.transform == &target && !t.removing; });
}

void CameraRig2D::SetPositioningEnabled(bool on) {
    if (on && !positioningEnabled) velocity = {};  // someone else moved the camera meanwhile
    positioningEnabled = on;
    // Step returns early while positioning is off and would leave the flag stale.
    if (!on) moving = false;
}

void CameraRig2D::ResetMovement() {
    velocity = {};
    moving = false;
}

void CameraRig2D::AdvanceTransitions(float dt) {
    for (CameraTarget& t : targets) {
        // The share of a full ramp covered this frame: 0.1 s of a 0.5 s transition moves the
        // weight by 0.2.
        const float rate = t.transitionTime > 0 ? dt / t.transitionTime : 1.0f;
        t.weight = t.removing ? t.weight - rate : t.weight + rate;
        t.weight = Clamp01(t.weight);
    }
    targets.erase(std::remove_if(targets.begin(), targets.end(),
                                 [](const CameraTarget& t) {
                                     return (t.removing && t.weight <= 0) || !t.life || !t.life->alive;
                                 }),
                  targets.end());
}

Vec2 CameraRig2D::TargetsCentre(Vec2 current) const {
    float sumX = 0, sumY = 0;      // influence-weighted positions
    float fromX = 0, fromY = 0;    // what partly ramped targets blend from
    float fullX = 0, fullY = 0;    // the influences in all
    for (const CameraTarget& t : targets) {
        if (!t.life || !t.life->alive) continue;
        const Vec2 p = t.transform->Position().XY() + t.offset;
        const float hx = t.influenceH * t.weight, hy = t.influenceV * t.weight;
        sumX += p.x * hx;
        sumY += p.y * hy;
        fromX += t.blendFrom.x * t.influenceH * (1 - t.weight);
        fromY += t.blendFrom.y * t.influenceV * (1 - t.weight);
        // The divisor takes the full influence, not the ramped one, since blendFrom supplies the
        // rest. A lone target at x = 10 with blendFrom 0 and weight 0.25 puts the goal at 2.5.
        fullX += t.influenceH;
        fullY += t.influenceV;
    }
    // During a transition the goal moves from where the camera stood to the targets.
    Vec2 goal = current;
    if (fullX > 0) goal.x = (sumX + fromX) / fullX;
    if (fullY > 0) goal.y = (sumY + fromY) / fullY;
    return goal;
}

void CameraRig2D::LateUpdate() { Step(GetEngine().Time().deltaTime); }

void CameraRig2D::Step(float dt) {
    // Must come first: it drops targets whose object is gone before their transforms are read.
    AdvanceTransitions(dt);
    if (!positioningEnabled) return;
    Transform& tr = GetTransform();
    const Vec3 at = tr.Position();
    Vec2 current = at.XY();
    Vec2 goal = TargetsCentre(current);

    Camera* camera = ViewCamera();
    CameraRigPanAndZoom* pan = panAndZoom.Get();
    if (pan && pan->IsOn() && camera) {
        const Vec2 offset = pan->Apply(*camera);
        // Followed targets get the whole offset; a camera at rest moves by this frame's pan at once.
        if (targets.empty()) {
            // The offset is a running total, so only its change since last frame is added.
            // Shifting current as well as goal keeps the spring from lagging behind the finger.
            current = current + (offset - lastPanOffset);
            goal = current;
        } else {
            goal = goal + offset;
        }
        lastPanOffset = offset;
    } else {
        lastPanOffset = {};
    }

    // Read after Apply, since a pinch may just have changed the size.
    float halfH = camera ? camera->OrthographicSize() : 0;
    float halfW = camera ? halfH * camera->Aspect() : 0;
    CameraRigBoundaries* bounds = boundaries.Get();
    if (bounds && bounds->Enabled()) goal = bounds->Constrain(goal, halfW, halfH);

    Vec2 next{SmoothDamp(current.x, goal.x, velocity.x, smoothTimeH, dt),
              SmoothDamp(current.y, goal.y, velocity.y, smoothTimeV, dt)};
    // A bounded goal isn't enough: the eased position can still lie outside when it started there.
    if (bounds && bounds->Enabled()) next = bounds->Constrain(next, halfW, halfH);
    if (!std::isfinite(next.x) || !std::isfinite(next.y)) {
        next = current;
        velocity = {};
    }
    tr.SetPosition({next.x, next.y, at.z});
    // Speed is measured from the position before panning, so a drag without targets counts as
    // movement although it ends on its goal.
    moving = Vec2::Distance(next, goal) > STILL_DISTANCE || (dt > 0 && Vec2::Distance(next, at.XY()) / dt > STILL_SPEED);
}

}  // namespace engine
