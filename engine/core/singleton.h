#pragma once
// The two ways a class keeps its class-wide instance:
//  - SceneInstance: registered when created if no live one is registered; reads as none
//    once its object is destroyed with its scene.
//  - PersistentInstance: the first copy survives every scene change; a later copy (a scene
//    that carries its own) destroys its own object at once.
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {

template <typename T>
class SceneInstance {
public:
    static T* Get() { return instance.Get(); }
    /// True when `self` is (now) the instance.
    static bool Register(T* self) {
        if (!instance.Get()) instance = Ref<T>(self);
        return instance.Get() == self;
    }

private:
    static inline Ref<T> instance;
};

template <typename T>
class PersistentInstance {
public:
    static T* Get() { return instance.Get(); }
    /// Call from Awake. False (and the object is on its way out) for a later copy.
    static bool Register(T* self) {
        T* current = instance.Get();
        if (current && current != self) {
            GameObject* obj = self->Object();
            obj->SetActive(false);
            obj->GetEngine().Destroy(obj);
            return false;
        }
        instance = Ref<T>(self);
        self->GetEngine().DontDestroyOnLoad(self->Object());
        return true;
    }

private:
    static inline Ref<T> instance;
};

}  // namespace engine
