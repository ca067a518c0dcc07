#pragma once
// What the physics system keeps of a collider in Box2D's terms. Only the physics sources include
// this; behaviours see colliders through engine/physics/collider.h, which names no Box2D type.

#include <box2d/b2_collision.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_math.h>

#include "engine/physics/collider.h"

namespace eng {

struct ColliderGeometry {
    ColliderGeometry() {
        xf_.SetIdentity();
        xfPrev_.SetIdentity();
        rel_.SetIdentity();
    }
    // The shape in the collider's frame (the object's origin and rotation), scaled.
    b2Vec2 verts_[4];
    b2Vec2 centre_{0, 0};
    b2DistanceProxy proxyShape_;
    b2Transform xf_, xfPrev_;  // now, and at the end of the last step
    b2AABB aabb_{}, swept_{};  // tight box now, and around the sweep from xfPrev_
    b2Transform rel_;          // pose relative to the body's object, when on another object
};

}  // namespace eng
