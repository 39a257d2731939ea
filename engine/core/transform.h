#pragma once
// Position, Euler rotation (degrees) and scale of a game object, relative to its parent.
// World values are derived on request: positions use the z rotation and x/y scale of the
// chain of parents (the game is side-on); world Euler angles add up along the chain.
#include <cstddef>

#include "engine/core/math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner(owner) {}

    GameObject* OwnerObject() const { return owner; }
    Transform* Parent() const { return parent; }
    std::size_t ChildCount() const;
    Transform* GetChild(std::size_t index) const;

    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec3 p) { localPosition = p; }
    Vec3 LocalEulerAngles() const { return localEuler; }
    void SetLocalEulerAngles(Vec3 e) { localEuler = e; }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 s) { localScale = s; }

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    Vec3 EulerAngles() const;
    void SetEulerAngles(Vec3 world);
    Vec3 LossyScale() const;

    /// Maps a point from this transform's local space to world space and back.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    /// Re-parents; with worldPositionStays the world position is kept, else the local one.
    void SetParent(Transform* newParent, bool worldPositionStays = true);

private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner;
    Transform* parent = nullptr;
    Vec3 localPosition{};
    Vec3 localEuler{};
    Vec3 localScale{1, 1, 1};
};

}  // namespace engine
