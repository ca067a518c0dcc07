#pragma once
// Colliders: the shapes that take part in physics. Box, circle and capsule, each solid or a
// trigger, in the object's x-y plane; the object's scale and rotation apply to the shape.
//
// A collider takes part while it is enabled and its object is active in the hierarchy. A
// collider attaches to the nearest RigidBody on its object or an ancestor; without one it is
// moved by its object's transform (and still gives trigger contacts). The contact hooks it
// causes are described in docs/physics.md.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/serialize.h"

class b2Body;
class b2Fixture;

namespace eng {

class PhysicsSystem;
class RigidBody;
class CharacterController;
struct ColliderGeometry;  // Box2D's view of the shape (engine/physics/collider_geometry.h)

// In scene data: "vertical" or "horizontal" (or 0, 1).
enum class CapsuleDirection { Vertical, Horizontal };
void to_json(nlohmann::json& j, const CapsuleDirection& d);
void from_json(const nlohmann::json& j, CapsuleDirection& d);
const FieldType& fieldType(FieldTag<CapsuleDirection>);

// An axis-aligned box in world units.
struct Bounds {
    Vec3 min, max;
    Vec3 centre() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
};

// What a solid contact hook receives: the other collider and how the two met.
struct Collision {
    Collider* collider = nullptr;     // the other collider
    RigidBody* rigidBody = nullptr;   // the other collider's body, if it has one
    Vec3 relativeVelocity;            // our velocity minus the other's, before the contact was solved
    Vec3 point;                       // a contact point, in world units
    Vec3 normal;                      // from the other collider towards us
    Object& object() const;           // the other collider's object
};

// What the controller-hit hook receives, once for each collider a move runs into.
struct ControllerHit {
    CharacterController* controller = nullptr;
    Collider* collider = nullptr;     // the collider that was hit
    Vec3 point;                       // where it was touched
    Vec3 normal;                      // the surface normal there, pointing towards the controller
    Vec3 moveDirection;               // the direction the controller was moving in
    float moveLength = 0;             // the length of the move that was asked for
    Object& object() const;           // the hit collider's object
    RigidBody* rigidBody() const;     // the hit collider's body, if any
};

class Collider : public Component {
public:
    Collider();
    ~Collider() override;
    // Becomes a collider as freshly made with the other's settings: what this one holds in the
    // physics is let go as by the destructor, and it takes a new uid for its new life. The world
    // makes spare copies of templates like fresh ones this way (ClassInfo::reassign).
    Collider& operator=(const Collider& o);

    bool isTrigger = false;
    Vec3 offset{};  // the shape's centre in the object's own axes (scaled with the object)

    const std::string& name() const { return object().name(); }
    const std::string& tag() const { return object().tag(); }
    bool compareTag(std::string_view t) const { return object().compareTag(t); }
    // The body this collider belongs to (on its object or an ancestor), or null.
    RigidBody* attachedRigidBody() const;
    // The world-space box around the shape as the physics last saw it.
    Bounds bounds() const;
    // True while the collider takes part in physics (enabled, on an active object).
    bool isRegistered() const { return sys_ != nullptr; }

    void onEnable() override;
    void onDisable() override;

    // The shape before the object's transform is applied.
    struct Shape {
        enum Kind : std::uint8_t { Box, Circle, Capsule } kind = Box;
        Vec2 size{1, 1};  // box
        float radius = 0.5f;
        float height = 2.f;  // capsule, end to end
        CapsuleDirection direction = CapsuleDirection::Vertical;
        Vec2 offset{};
        bool trigger = false;
        bool operator==(const Shape&) const = default;
    };
    virtual Shape shape() const = 0;
    // Whether the fields still make the shape s: the same as shape() == s, without building one.
    virtual bool shapeIs(const Shape& s) const { return shape() == s; }

protected:
    // A shape of that kind with this collider's offset and trigger flag.
    Shape baseShape(Shape::Kind kind) const;

private:
    friend class PhysicsSystem;
    friend class CharacterController;

    // ---- state kept by the physics system while registered
    PhysicsSystem* sys_ = nullptr;
    std::uint32_t uid_ = 0;   // for life, names the collider in pair keys and the ignore list
    // The system that keeps pairs this collider ignores (they go when the collider dies).
    PhysicsSystem* ignoresIn_ = nullptr;
    int slot_ = -1;           // index in the system's list
    std::uint32_t reg_ = 0;   // registration number, to tell a stale reference
    int proxy_ = -1;          // the query tree's proxy
    // The shape and its poses in Box2D's terms, kept out of this header.
    std::unique_ptr<ColliderGeometry> geo_;
    int count_ = 0;
    float radius_ = 0;
    float inner_ = 0;         // the smallest half-extent, to decide on continuous collision
    float boxHalf_[2] = {0, 0};
    float angle_ = 0, anglePrev_ = 0;
    Shape builtShape_{};
    float keyPos_[2] = {0, 0}, keyEuler_[3] = {0, 0, 0}, keyScale_[2] = {0, 0};
    const Object* keyParent_ = nullptr;
    float scaleX_ = 1, scaleY_ = 1;
    bool built_ = false;
    bool fixtureDirty_ = false;  // its body changed: the fixture must be made again
    bool moved_ = false;      // pose or shape changed since the last step
    bool queued_ = false;     // in the system's list of colliders to bring up to date
    Collider* nextOnObject_ = nullptr;  // the next registered collider on the same object
    std::uint32_t shapeGen_ = 0;  // counts shape rebuilds
    bool requery_ = false;    // its tree box changed since the last step: look for new neighbours
    bool mover_ = false;      // has moved since it came into physics (or is a controller)
    bool warned_ = false;
    b2Body* ownBody_ = nullptr;  // a static body for a solid collider without a rigid body
    b2Fixture* fixture_ = nullptr;
    RigidBody* body_ = nullptr;
    const Object* bodyParent_ = nullptr;  // the object's parent when the body was looked up
    std::uint32_t bodyEpoch_ = 0;
};

class BoxCollider : public Collider {
public:
    Vec3 size{1, 1, 0};
    Shape shape() const override;
    bool shapeIs(const Shape& s) const override {
        return s.kind == Shape::Box && s.size == size.xy() && s.offset == offset.xy() && s.trigger == isTrigger;
    }
    ENG_FIELDS(BoxCollider, size, offset, isTrigger)
};

class CircleCollider : public Collider {
public:
    float radius = 0.5f;
    Shape shape() const override;
    bool shapeIs(const Shape& s) const override {
        return s.kind == Shape::Circle && s.radius == radius && s.offset == offset.xy() && s.trigger == isTrigger;
    }
    ENG_FIELDS(CircleCollider, radius, offset, isTrigger)
};

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.f;  // end to end, along the direction
    CapsuleDirection direction = CapsuleDirection::Vertical;
    Shape shape() const override;
    ENG_FIELDS(CapsuleCollider, radius, height, direction, offset, isTrigger)
};

}  // namespace eng
