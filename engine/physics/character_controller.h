#pragma once
// The character controller: a capsule that moves only when told to, slides along solid
// colliders and reports each collider it runs into (the controller-hit hook, delivered to
// every component of its object during the move).
//
// It is itself a solid capsule collider: triggers report it, and bodies bump into it. A hit
// collider that becomes a trigger (or is disabled) inside the hook no longer stops the
// controller, from that moment on, within the same move too.

#include <cstdint>

#include "engine/physics/collider.h"

namespace eng {

enum CollisionFlags : std::uint8_t { CollisionNone = 0, CollisionSides = 1, CollisionAbove = 2, CollisionBelow = 4 };

class CharacterController : public Collider {
public:
    float radius = 0.5f;
    float height = 2.f;       // end to end, vertical
    Vec3 center{};            // the capsule's centre in the object's own axes
    float skinWidth = 0.02f;  // the gap kept to solid surfaces

    // Moves by `displacement` (world units; z is kept), sliding along what it meets.
    // Returns where it was touched, as CollisionFlags.
    std::uint8_t move(Vec3 displacement);
    bool isGrounded() const { return (flags_ & CollisionBelow) != 0; }
    std::uint8_t collisionFlags() const { return flags_; }
    // The last move's actual displacement.
    Vec3 lastMotion() const { return lastMotion_; }

    Shape shape() const override;
    ENG_FIELDS(CharacterController, radius, height, center, skinWidth)

private:
    friend class PhysicsSystem;
    std::uint8_t flags_ = CollisionNone;
    Vec3 lastMotion_{};
};

}  // namespace eng
