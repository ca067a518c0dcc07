/*
 * Ties a collider's life to the physics system and turns each kind's settings into a plain shape
 * description. Enabling registers the collider and disabling removes it with exit contacts, while
 * destruction and assignment remove it without them. shape() is unscaled; the system builds the
 * real geometry from it at a later sync, so bounds() and attachedRigidBody() answer from what the
 * last sync stored while the collider is registered. The uid taken here outlasts registrations and
 * changes only on assignment.
 */
#include "engine/physics/collider.h"
#include "engine/physics/collider_geometry.h"

#include <atomic>

#include "engine/core/world.h"
#include "engine/physics/physics_system.h"

#include <nlohmann/json.hpp>

#include "engine/core/json_fields.h"

namespace eng {

namespace {
// Starts at 1, so the uid_ of 0 in the member initialiser matches no constructed collider. The
// atomic increment keeps numbers distinct even if colliders are constructed on several threads.
std::atomic<std::uint32_t> nextUid{1};
}

void to_json(nlohmann::json& j, const CapsuleDirection& d) { j = d == CapsuleDirection::Horizontal ? "horizontal" : "vertical"; }

void from_json(const nlohmann::json& j, CapsuleDirection& d) {
    if (j == "vertical" || j == 0) d = CapsuleDirection::Vertical;
    else if (j == "horizontal" || j == 1) d = CapsuleDirection::Horizontal;
    else throw DataError("one of \"vertical\" \"horizontal\" (or its number 0..1), got " + describeJsonType(j));
}

Object& Collision::object() const { return collider->object(); }
Object& ControllerHit::object() const { return collider->object(); }
RigidBody* ControllerHit::rigidBody() const { return collider ? collider->attachedRigidBody() : nullptr; }

Collider::Collider() : uid_(nextUid++), geo_(std::make_unique<ColliderGeometry>()) {}

Collider& Collider::operator=(const Collider& o) {
    if (this == &o) return *this;
    // Both calls need the old state: removal uses the slot, proxy and fixture, and the ignore
    // entry is found by the old uid. Resetting the fields first would leave the system with
    // entries it could no longer trace to this collider.
    if (sys_) sys_->removeCollider(*this, false);
    if (ignoresIn_) ignoresIn_->forgetIgnores(*this);
    Component::operator=(o);
    isTrigger = o.isTrigger;
    offset = o.offset;
    // The rest as the constructor and the member initialisers leave it (the geometry kept).
    sys_ = nullptr;
    uid_ = nextUid++;
    ignoresIn_ = nullptr;
    slot_ = -1;
    reg_ = 0;
    proxy_ = -1;
    *geo_ = ColliderGeometry();
    count_ = 0;
    radius_ = 0;
    inner_ = 0;
    boxHalf_[0] = boxHalf_[1] = 0;
    angle_ = anglePrev_ = 0;
    builtShape_ = Shape{};
    keyPos_[0] = keyPos_[1] = 0;
    keyEuler_[0] = keyEuler_[1] = keyEuler_[2] = 0;
    keyScale_[0] = keyScale_[1] = 0;
    keyParent_ = nullptr;
    scaleX_ = scaleY_ = 1;
    built_ = false;
    fixtureDirty_ = false;
    moved_ = false;
    queued_ = false;
    nextOnObject_ = nullptr;
    shapeGen_ = 0;
    requery_ = false;
    mover_ = false;
    warned_ = false;
    ownBody_ = nullptr;
    fixture_ = nullptr;
    body_ = nullptr;
    bodyParent_ = nullptr;
    bodyEpoch_ = 0;
    return *this;
}

Collider::~Collider() {
    if (sys_) sys_->removeCollider(*this, false);
    if (ignoresIn_) ignoresIn_->forgetIgnores(*this);
}

void Collider::onEnable() { world().system<PhysicsSystem>().addCollider(*this); }

void Collider::onDisable() {
    if (sys_) sys_->removeCollider(*this, true);
}

RigidBody* Collider::attachedRigidBody() const {
    // While registered this is the cached body, which a sync fills in; between enabling and that
    // first sync it is null. Otherwise the hierarchy is searched.
    if (sys_) return body_;
    return object().getInParent<RigidBody>();
}

Bounds Collider::bounds() const {
    if (!built_) {
        Vec3 p = object().position();
        return {p, p};
    }
    float z = object().position().z;
    return {{geo_->aabb_.lowerBound.x, geo_->aabb_.lowerBound.y, z}, {geo_->aabb_.upperBound.x, geo_->aabb_.upperBound.y, z}};
}

Collider::Shape Collider::baseShape(Shape::Kind kind) const {
    Shape s;
    s.kind = kind;
    s.offset = offset.xy();
    s.trigger = isTrigger;
    return s;
}

Collider::Shape BoxCollider::shape() const {
    Shape s = baseShape(Shape::Box);
    s.size = size.xy();
    return s;
}

Collider::Shape CircleCollider::shape() const {
    Shape s = baseShape(Shape::Circle);
    s.radius = radius;
    return s;
}

Collider::Shape CapsuleCollider::shape() const {
    Shape s = baseShape(Shape::Capsule);
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

ENG_REGISTER(BoxCollider);
ENG_REGISTER(CircleCollider);
ENG_REGISTER(CapsuleCollider);

const FieldType& fieldType(FieldTag<CapsuleDirection>) { return detail::JsonField<CapsuleDirection>::type; }

}  // namespace eng
