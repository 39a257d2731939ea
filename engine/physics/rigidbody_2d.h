#pragma once
// A 2D rigid body. Colliders on this object and on its children (down to the next body) are
// its shapes. The body follows the object's transform when code moves the object (it is
// teleported at the next step) and writes its position and rotation back after each step.
// Units: world units, seconds, degrees (rotation, angular velocity); forces and torques are
// Box2D's (mass × units/s², N·m).
#include <memory>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Collider2D;
namespace detail {
struct RigidbodyImpl;
struct PhysicsAccess;
}  // namespace detail

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return bodyType; }
    /// Switching to kinematic or static stops the body (Box2D itself keeps the velocity of a
    /// kinematic body) and ends its contacts at once (their exit callbacks come after the
    /// next step).
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    /// Kinematic (true) or dynamic (false).
    void SetIsKinematic(bool kinematic);

    /// Box2D moves a body at most 2 units per step (100 units/s at the 0.02 s step).
    Vec2 Velocity() const;
    void SetVelocity(Vec2 v);
    /// Degrees per second, counter-clockwise.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    /// Mass as Box2D reports it: 0 for a kinematic or static body.
    float Mass() const;
    /// The mass the body has (or would have) when dynamic, whatever its current type: use
    /// it for a kinematic body that is about to be launched.
    float DynamicMass() const;
    /// Fixes the dynamic mass (the inertia is scaled with it); SetUseAutoMass(true) goes back
    /// to density × area of the colliders.
    void SetMass(float mass);
    bool UseAutoMass() const { return massOverride <= 0; }
    void SetUseAutoMass(bool automatic);

    /// Linear damping: each step v *= 1 / (1 + dt · drag).
    float LinearDrag() const { return linearDrag; }
    void SetLinearDrag(float drag);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float drag);
    float GravityScale() const { return gravityScale; }
    void SetGravityScale(float scale);
    bool FreezeRotation() const { return freezeRotation; }
    void SetFreezeRotation(bool freeze);
    /// Continuous collision against other moving bodies too (always on against static ones).
    bool IsBullet() const { return bullet; }
    void SetBullet(bool on);

    /// Forces and impulses act on dynamic bodies only; they wake the body.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    void Sleep();
    void WakeUp();
    /// A static body, or one with no body yet, is never reported asleep.
    bool IsSleeping() const;

    /// World position of the body (of the transform before the body exists).
    Vec2 Position() const;
    /// Teleports the body and its object now.
    void SetPosition(Vec2 p);
    /// World rotation, degrees.
    float Rotation() const;
    void SetRotation(float degrees);
    /// Moves the body to `p` during the next step: a kinematic body sweeps there (pushing what
    /// is in the way), a dynamic one is driven there and collides on the way, a static one
    /// is teleported.
    void MovePosition(Vec2 p);

    /// True while the Box2D body exists and takes part in the simulation.
    bool IsSimulated() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend struct detail::PhysicsAccess;
    friend struct detail::RigidbodyImpl;
    std::unique_ptr<detail::RigidbodyImpl> impl;
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    Vec2 velocity;              // kept while there is no body
    float angularVelocity = 0;  // degrees/s, kept while there is no body
    float linearDrag = 0;
    float angularDrag = 0.05f;
    float gravityScale = 1;
    float massOverride = 0;     // 0: mass from the colliders
    bool freezeRotation = false;
    bool bullet = false;
};

}  // namespace engine
