#pragma once
// The animation facility: tweens of any value with eases and loops, delayed calls and
// shakes, all on game time. Every tween belongs to the game object that made it and dies
// with it (so nothing runs on a destroyed scene); a finished tween lands exactly on its end.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/ease.h"
#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"

namespace engine {

class GameObject;
class Transform;

enum class LoopType { Restart, Yoyo };

struct TweenState {
    LifeToken ownerLife;
    const void* target = nullptr;
    double startTime = 0;
    float delay = 0;
    float duration = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    std::function<void()> captureStart;
    std::function<void(float eased, float raw)> apply;  // raw 0 and 1 mean exactly start and end
    std::function<void()> onComplete;
    std::function<void()> onUpdate;
    bool started = false;
    bool finished = false;
};

/// Chainable settings of one tween: tweener.Move(t, to, 0.5f).SetEase(Ease::OutBack);
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> s) : state(std::move(s)) {}
    Tween& SetEase(Ease e) { if (state) state->ease = e; return *this; }
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart) {
        if (state) { state->loops = loops; state->loopType = type; }
        return *this;
    }
    Tween& SetDelay(float d) { if (state) state->delay = d; return *this; }
    Tween& SetTarget(const void* t) { if (state) state->target = t; return *this; }
    Tween& OnComplete(std::function<void()> fn) { if (state) state->onComplete = std::move(fn); return *this; }
    Tween& OnUpdate(std::function<void()> fn) { if (state) state->onUpdate = std::move(fn); return *this; }
    bool IsActive() const { return state && !state->finished && state->ownerLife && state->ownerLife->alive; }
    /// Stops it; with complete, jumps to the end value and runs the completion callback.
    void Kill(bool complete = false);

private:
    std::shared_ptr<TweenState> state;
};

class Tweener {
public:
    Tweener(const GameTime& time, Random& random) : time(time), random(random) {}

    /// Tween of any interpolable value from its value when the tween starts to `end`.
    template <typename T>
    Tween To(GameObject& owner, std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
        auto s = MakeState(owner, duration);
        auto from = std::make_shared<T>();
        s->captureStart = [getter, from] { *from = getter(); };
        s->apply = [setter, from, end](float eased, float raw) {
            if (raw >= 1) setter(end);
            else if (raw <= 0) setter(*from);
            else setter(Interpolate(*from, end, eased));
        };
        return Add(s);
    }

    Tween Move(Transform& t, Vec3 end, float duration);
    Tween MoveX(Transform& t, float endX, float duration);
    Tween MoveY(Transform& t, float endY, float duration);
    Tween LocalMove(Transform& t, Vec3 end, float duration);
    Tween Scale(Transform& t, Vec3 end, float duration);
    Tween Scale(Transform& t, float end, float duration) { return Scale(t, Vec3{end, end, end}, duration); }
    Tween Rotate(Transform& t, Vec3 endEuler, float duration);
    /// Shakes the local position around where it is, then puts it back exactly.
    Tween ShakePosition(Transform& t, float duration, Vec3 strength, int vibrato = 10, bool fadeOut = true);

    /// Runs `call` once, `delay` seconds of game time from now, unless `owner` dies first.
    Tween DelayedCall(GameObject& owner, float delay, std::function<void()> call);

    /// Stops every tween whose target is `target` (the transform or object it animates).
    int Kill(const void* target, bool complete = false);
    bool IsTweening(const void* target) const;

    /// Runs at the tween moment of every frame.
    void Advance();
    std::size_t Count() const { return tweens.size(); }

private:
    static float Interpolate(float a, float b, float t) { return a + (b - a) * t; }
    static Vec2 Interpolate(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    static Vec3 Interpolate(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static Color Interpolate(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
    std::shared_ptr<TweenState> MakeState(GameObject& owner, float duration);
    Tween Add(std::shared_ptr<TweenState> s);
    static void Step(TweenState& s, double now);

    const GameTime& time;
    Random& random;
    std::vector<std::shared_ptr<TweenState>> tweens;
};

}  // namespace engine
