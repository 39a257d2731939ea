/*
 * Runs tweens, shakes and delayed calls as TweenState records, shared between the list here and
 * the Tween handles given to callers. A factory method fills in the callbacks and queues the
 * state; Advance later hands each live entry to Step, which turns elapsed game time into progress
 * and calls apply. Killing a tween only marks it finished, and the entry leaves the list at the
 * end of an Advance. The start value is captured at the first step, so settings chained on the
 * handle before then still count.
 */
#include "engine/core/tweener.h"

#include <cmath>

#include "engine/core/game_object.h"

namespace engine {

// The finished mark is set before the callbacks run, so a Kill made from inside onComplete returns
// at once.
void Tween::Kill(bool complete) {
    if (!state || state->finished) return;
    state->finished = true;
    if (complete && state->ownerLife && state->ownerLife->alive) {
        // A tween killed before its first step has not read its start yet; a shake's final apply
        // writes that origin back, so it must be captured first.
        if (!state->started && state->captureStart) state->captureStart();
        if (state->apply) state->apply(1, 1);
        if (state->onComplete) state->onComplete();
    }
}

std::shared_ptr<TweenState> Tweener::MakeState(GameObject& owner, float duration) {
    auto s = std::make_shared<TweenState>();
    s->ownerLife = owner.Life();
    s->target = &owner;
    s->startTime = time.time;
    // Negative and non-finite durations become 0, which Step completes on its first run.
    s->duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    return s;
}

Tween Tweener::Add(std::shared_ptr<TweenState> s) {
    tweens.push_back(s);
    return Tween(std::move(s));
}

Tween Tweener::Move(Transform& t, Vec3 end, float duration) {
    // The lambdas hold a bare Transform pointer, so they may run only while the owner lives;
    // Advance and Kill check that first. SetTarget replaces the owner stored by MakeState, so
    // killing by target needs the transform's address.
    Transform* tp = &t;
    return To<Vec3>(*t.OwnerObject(), [tp] { return tp->Position(); }, [tp](Vec3 v) { tp->SetPosition(v); },
                    end, duration)
        .SetTarget(tp);
}

Tween Tweener::MoveX(Transform& t, float endX, float duration) {
    Transform* tp = &t;
    // Each write reads the whole position again and replaces x alone, so a MoveY running on the
    // same transform keeps its effect.
    return To<float>(*t.OwnerObject(), [tp] { return tp->Position().x; },
                     [tp](float x) { Vec3 p = tp->Position(); p.x = x; tp->SetPosition(p); }, endX, duration)
        .SetTarget(tp);
}

Tween Tweener::MoveY(Transform& t, float endY, float duration) {
    Transform* tp = &t;
    return To<float>(*t.OwnerObject(), [tp] { return tp->Position().y; },
                     [tp](float y) { Vec3 p = tp->Position(); p.y = y; tp->SetPosition(p); }, endY, duration)
        .SetTarget(tp);
}

Tween Tweener::LocalMove(Transform& t, Vec3 end, float duration) {
    Transform* tp = &t;
    return To<Vec3>(*t.OwnerObject(), [tp] { return tp->LocalPosition(); },
                    [tp](Vec3 v) { tp->SetLocalPosition(v); }, end, duration)
        .SetTarget(tp);
}

Tween Tweener::Scale(Transform& t, Vec3 end, float duration) {
    Transform* tp = &t;
    return To<Vec3>(*t.OwnerObject(), [tp] { return tp->LocalScale(); }, [tp](Vec3 v) { tp->SetLocalScale(v); },
                    end, duration)
        .SetTarget(tp);
}

Tween Tweener::Rotate(Transform& t, Vec3 endEuler, float duration) {
    Transform* tp = &t;
    // Angles are interpolated as plain numbers, not by the shortest turn: from 350 to 10, the
    // halfway value is 180.
    return To<Vec3>(*t.OwnerObject(), [tp] { return tp->LocalEulerAngles(); },
                    [tp](Vec3 v) { tp->SetLocalEulerAngles(v); }, endEuler, duration)
        .SetTarget(tp);
}

Tween Tweener::ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato, bool fadeOut) {
    auto s = MakeState(*t.OwnerObject(), duration);
    Transform* tp = &t;
    // These live on the heap because captureStart and apply share the origin, and apply must
    // remember its offset and slot between calls.
    auto origin = std::make_shared<Vec3>();
    auto offset = std::make_shared<Vec3>();
    auto lastSlot = std::make_shared<int>(-1);
    Random* rng = &random;
    s->target = tp;
    s->ease = Ease::Linear;
    s->captureStart = [tp, origin] { *origin = tp->LocalPosition(); };
    s->apply = [tp, origin, offset, lastSlot, rng, strength, vibrato, fadeOut](float, float raw) {
        if (raw >= 1 || raw <= 0) {
            tp->SetLocalPosition(*origin);
            return;
        }
        // A new random direction `vibrato` times over the shake, fading toward the origin.
        int slot = static_cast<int>(raw * std::max(1, vibrato));
        // With vibrato 10, raw 0.34 falls in slot 3 and keeps one offset until raw reaches 0.4;
        // with fadeOut, an offset drawn at 0.34 is scaled by 0.66.
        if (slot != *lastSlot) {
            *lastSlot = slot;
            float k = fadeOut ? 1 - raw : 1;
            *offset = Vec3{rng->Range(-1.0f, 1.0f) * strength.x * k, rng->Range(-1.0f, 1.0f) * strength.y * k,
                           rng->Range(-1.0f, 1.0f) * strength.z * k};
        }
        tp->SetLocalPosition(*origin + *offset);
    };
    return Add(s);
}

Tween Tweener::DelayedCall(GameObject& owner, float delay, std::function<void()> call) {
    // The wait is stored as the duration, not as the tween's delay; without an apply callback,
    // Step just runs the call at the end.
    auto s = MakeState(owner, delay);
    s->target = nullptr;  // a delayed call is never killed by target
    s->ease = Ease::Linear;
    s->onComplete = std::move(call);
    return Add(s);
}

int Tweener::Kill(const void* target, bool complete) {
    int n = 0;
    for (std::size_t i = 0; i < tweens.size(); ++i) {
        // Completion callbacks may add tweens and reallocate the list, hence the index loop and
        // the copied pointer.
        auto s = tweens[i];
        if (s->target == target && !s->finished) {
            Tween(s).Kill(complete);
            ++n;
        }
    }
    return n;
}

bool Tweener::IsTweening(const void* target) const {
    for (auto& s : tweens)
        if (s->target == target && !s->finished && s->ownerLife->alive) return true;
    return false;
}

void Tweener::Step(TweenState& s, double now) {
    double local = now - s.startTime - s.delay;
    if (local < -1e-9) return;
    if (!s.started) {
        // Reading the start here, after any delay, makes the tween begin from wherever the value
        // is by then.
        s.started = true;
        if (s.captureStart) s.captureStart();
    }
    constexpr double EPS = 1e-6;
    bool done = false;
    float raw = 1;
    if (s.duration <= 0) {
        done = true;
    } else {
        // With duration 0.5 and local 0.7, one loop is done and frac is 0.4; Yoyo plays odd loops
        // backwards, so raw becomes 0.6. Negative loops skip the end test and run on.
        double loopsDone = std::floor((local + EPS) / s.duration);
        if (s.loops >= 0 && loopsDone >= std::max(1, s.loops)) {
            done = true;
            int total = std::max(1, s.loops);
            // An even number of Yoyo loops ends back at the start value.
            raw = (s.loopType == LoopType::Yoyo && total % 2 == 0) ? 0.0f : 1.0f;
        } else {
            double frac = (local - loopsDone * s.duration) / s.duration;
            raw = static_cast<float>(std::clamp(frac, 0.0, 1.0));
            if (s.loopType == LoopType::Yoyo && static_cast<long long>(loopsDone) % 2 == 1) raw = 1 - raw;
        }
    }
    if (s.apply) s.apply(EaseValue(s.ease, raw), raw);
    if (s.onUpdate) s.onUpdate();
    if (done) {
        s.finished = true;
        if (s.onComplete) s.onComplete();
    }
}

void Tweener::Advance() {
    const double now = time.time;
    // Tweens added by callbacks during this pass lie beyond the count and wait for the next
    // Advance.
    const std::size_t count = tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto s = tweens[i];  // keep it alive: a callback may add tweens
        if (s->finished) continue;
        if (!s->ownerLife || !s->ownerLife->alive) {
            s->finished = true;
            continue;
        }
        Step(*s, now);
    }
    std::erase_if(tweens, [](const std::shared_ptr<TweenState>& s) {
        return s->finished || !s->ownerLife || !s->ownerLife->alive;
    });
}

}  // namespace engine
