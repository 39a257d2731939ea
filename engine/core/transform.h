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
    void SetLocalPosition(Vec3 p) { Set(localPosition, p); }
    Vec3 LocalEulerAngles() const { return localEuler; }
    void SetLocalEulerAngles(Vec3 e) { Set(localEuler, e); }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 s) { Set(localScale, s); }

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

    /// Called by the interface layout when it reads these values: from then on a change moves
    /// the engine's layout version on, so a layout kept from before is known to be stale.
    void MarkReadByLayout() const { readByLayout = true; }

private:
    friend class GameObject;
    friend class Scene;
    void Set(Vec3& field, Vec3 value) {
        if (readByLayout && !(field == value)) LayoutMoved();
        field = value;
    }
    void LayoutMoved() const;

    GameObject* owner;
    mutable bool readByLayout = false;
    Transform* parent = nullptr;
    Vec3 localPosition{};
    Vec3 localEuler{};
    Vec3 localScale{1, 1, 1};
};

}  // namespace engine
