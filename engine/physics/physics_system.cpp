/*
 * Keeps every registered collider in a query tree, gives the solid ones Box2D fixtures as well,
 * and turns what touches into contact hooks. A fixed step syncs changed colliders from their
 * objects, moves the bodies, copies the results back to the objects and syncs again. It then takes
 * trigger pairs from the tree and solid pairs from Box2D's contacts, queues events, and delivers
 * them last, so hooks run on settled state. The written values on a body tell outside changes from
 * the physics' own. Events carry slot and registration numbers because a hook may remove the
 * colliders they name.
 */
#include "engine/physics/physics_system.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include <box2d/b2_body.h>
#include <box2d/b2_dynamic_tree.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_time_of_impact.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include "engine/physics/collider_geometry.h"

namespace eng {

namespace {

constexpr float kSkin = b2_polygonRadius;  // the rounding Box2D's casts assume on every shape
// Gives a capsule fixture's inner box some thickness across its axis, since a polygon of zero
// width has no area. The capsule's radius is then added around that box.
constexpr float kCapsuleCore = b2_linearSlop;
// How many steps of its last motion a moving collider's box in the tree reaches ahead, in
// units of Box2D's own prediction (b2_aabbMultiplier steps): a fast shot's box is made again
// (and its neighbours looked for) every eight steps rather than every four.
constexpr float kLead = 2.f;  // half-width of the thin box inside a capsule fixture

// Puts the smaller uid in the high half, so both orders of a pair give one key: (7, 3) and (3, 7)
// both become 3 * 2^32 + 7 = 12884901895.
std::uint64_t keyOf(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (std::uint64_t(a) << 32) | b;
}

// Needs at least one vertex, as the first seeds both corners. The radius is added after the
// transform because a rounding is the same in every direction and does not turn with the shape.
b2AABB aabbAt(const b2Vec2* verts, int count, float radius, const b2Transform& xf) {
    b2Vec2 lo = b2Mul(xf, verts[0]), hi = lo;
    for (int i = 1; i < count; ++i) {
        b2Vec2 w = b2Mul(xf, verts[i]);
        lo = b2Min(lo, w);
        hi = b2Max(hi, w);
    }
    b2Vec2 r(radius, radius);
    return {lo - r, hi + r};
}

b2AABB unionOf(const b2AABB& a, const b2AABB& b) {
    b2AABB u;
    u.Combine(a, b);
    return u;
}

bool finite(float v) { return std::isfinite(v); }

// The gap between two shapes at the given poses; 0 when they overlap or touch.
float gapBetween(const b2DistanceProxy& a, const b2Transform& xa, const b2DistanceProxy& b, const b2Transform& xb) {
    if (a.m_count == 1 && b.m_count == 1) {
        // Two rounded points (circles): what b2Distance works out for them, without its simplex.
        float d = b2Distance(b2Mul(xa, a.m_vertices[0]), b2Mul(xb, b.m_vertices[0]));
        d = d < b2_epsilon ? 0.f : std::max(0.f, d - a.m_radius - b.m_radius);
        // Tiny gaps are snapped to exactly 0, because callers test for touching with == 0. The
        // general path below uses the same threshold, so circles and other shapes agree.
        return d < 10.f * b2_epsilon ? 0.f : d;
    }
    b2DistanceInput in;
    in.proxyA = a;
    in.proxyB = b;
    in.transformA = xa;
    in.transformB = xb;
    in.useRadii = true;
    b2SimplexCache cache;
    // An empty cache makes b2Distance start its simplex afresh; the struct does not initialise
    // this itself.
    cache.count = 0;
    b2DistanceOutput out;
    b2Distance(&out, &cache, &in);
    return out.distance < 10.f * b2_epsilon ? 0.f : out.distance;
}

// How far apart two boxes are along the axis where they are furthest apart (a lower bound of
// the gap between what they hold); 0 when they overlap.
float boxGap(const b2AABB& a, const b2AABB& b) {
    // On one axis at most one of the two differences is positive. Spans [0, 1] and [3, 4] give
    // max(0 - 4, 3 - 1) = 2; overlapping spans give a negative value, which the final max turns
    // into 0.
    float gx = std::max(a.lowerBound.x - b.upperBound.x, b.lowerBound.x - a.upperBound.x);
    float gy = std::max(a.lowerBound.y - b.upperBound.y, b.lowerBound.y - a.upperBound.y);
    return std::max(0.f, std::max(gx, gy));
}

// Overlap (or touch) of two shapes at the given poses.
bool overlapping(const b2DistanceProxy& a, const b2Transform& xa, const b2DistanceProxy& b, const b2Transform& xb) {
    return gapBetween(a, xa, b, xb) == 0.f;
}

struct TreeCollect {
    std::vector<int>* out;
    bool QueryCallback(int32 id) {
        out->push_back(id);
        return true;
    }
};

// The world pose of an object in the plane: position, rotation about z, and the scale of its
// own x and y axes (rotation about x or y foreshortens, as in the transform).
struct Pose {
    b2Vec2 p{0, 0};
    float angle = 0;
    float sx = 1, sy = 1;
};

// A root object is read straight from its local values, which saves building a matrix. For a child
// the pose is taken apart from the world matrix: the x axis gives angle and sx, so sx is never
// negative, and a mirror ends up in the sign of sy. A scale of (-2, 3) without rotation comes out
// as sx 2, a half turn, and sy = -6 / 2 = -3, which is the same transform. An x axis of zero
// length yields angle 0 and sy 0 rather than a division by zero.
Pose poseOf(const Object& o) {
    Pose r;
    if (!o.parent()) {
        Vec3 p = o.localPosition(), e = o.localEulerAngles(), s = o.localScale();
        r.p.Set(p.x, p.y);
        r.angle = e.z * kDegToRad;
        r.sx = e.y != 0 ? s.x * std::cos(e.y * kDegToRad) : s.x;
        r.sy = e.x != 0 ? s.y * std::cos(e.x * kDegToRad) : s.y;
        return r;
    }
    Affine2 m = o.worldMatrix();
    r.p.Set(m.tx, m.ty);
    r.sx = std::sqrt(m.a * m.a + m.b * m.b);
    r.angle = r.sx > 0 ? std::atan2(m.b, m.a) : 0;
    r.sy = r.sx > 0 ? m.determinant() / r.sx : 0;
    return r;
}

std::string vecText(Vec2 v) {
    std::ostringstream s;
    s << "[" << v.x << ", " << v.y << "]";
    return s.str();
}

}  // namespace

// ---- Box2D callbacks: they only read and record; nothing is created or destroyed in them.

class PhysicsSystem::Filter : public b2ContactFilter {
public:
    explicit Filter(PhysicsSystem& s) : sys_(s) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        // Leaves early in the common case of no ignored pairs, before the user data is looked at.
        // Box2D asks this when it is about to make a contact, which is why a changed ignore
        // setting must also refilter existing fixtures.
        if (sys_.ignored_.size() == 0) return true;
        auto* ca = reinterpret_cast<Collider*>(a->GetUserData().pointer);
        auto* cb = reinterpret_cast<Collider*>(b->GetUserData().pointer);
        return !(ca && cb && sys_.ignored(*ca, *cb));
    }

private:
    PhysicsSystem& sys_;
};

class PhysicsSystem::Listener : public b2ContactListener {
public:
    explicit Listener(PhysicsSystem& s) : sys_(s) {}
    void PreSolve(b2Contact* contact, const b2Manifold*) override {
        // The first call of a step sees the velocities before the solver changed them.
        b2Vec2 va = contact->GetFixtureA()->GetBody()->GetLinearVelocity();
        b2Vec2 vb = contact->GetFixtureB()->GetBody()->GetLinearVelocity();
        // The contact's address is the key, and it is good for one step only: Box2D can reuse the
        // memory of a destroyed contact. fixedStep therefore clears the map before stepping. The
        // velocity is that of A relative to B, in the contact's own order; updateSolids turns it
        // round when the pair is stored the other way.
        sys_.preSolveVel_.emplace(reinterpret_cast<std::uintptr_t>(contact), va - vb);
    }

private:
    PhysicsSystem& sys_;
};

// ---- pair tables

PhysicsSystem::Pair* PhysicsSystem::PairTable::find(std::uint64_t key) {
    std::uint32_t* i = index.find(key);
    return i ? &pairs[*i] : nullptr;
}

// The returned reference holds only until the next insert or removal, as the vector may grow or
// reorder. The index is recorded before emplace_back, when the size still equals the new pair's
// position.
PhysicsSystem::Pair& PhysicsSystem::PairTable::insert(Collider* a, Collider* b, std::uint64_t key) {
    index.emplace(key, std::uint32_t(pairs.size()));
    Pair& p = pairs.emplace_back();
    p.a = a;
    p.b = b;
    p.key = key;
    return p;
}

// Fills the hole with the last pair, so removal does not shift the rest but does change the order.
// With five pairs, removing 1 moves pair 4 to position 1 and points its index there. A loop going
// forwards must therefore look at i again after a removal. The key is erased first, while pairs[i]
// still holds the pair that goes.
void PhysicsSystem::PairTable::removeAt(std::size_t i) {
    index.erase(pairs[i].key);
    if (i + 1 != pairs.size()) {
        pairs[i] = pairs.back();
        *index.find(pairs[i].key) = std::uint32_t(i);
    }
    pairs.pop_back();
}

// ---- the system

PhysicsSystem::PhysicsSystem(World& world)
    : world_(world), b2world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))), tree_(std::make_unique<b2DynamicTree>()), filter_(std::make_unique<Filter>(*this)), listener_(std::make_unique<Listener>(*this)) {
    b2world_->SetContactFilter(filter_.get());
    b2world_->SetContactListener(listener_.get());
    // Room for a busy step up front. The event lists trade buffers with the pending ones each
    // step, so both sides of each swap need it.
    for (auto* list : {&exits_, &enters_, &stays_, &pendingExits_}) list->reserve(64);
    holds_.reserve(16);
    pendingHolds_.reserve(16);
    queryIds_.reserve(64);
    dirtySlots_.reserve(256);
    movedObjects_.reserve(64);
    // Each enemy shot ignores its shooter: entries for a screenful of them, made up front (each
    // with room for a few partners) and waiting on the free list.
    constexpr std::uint32_t kIgnoreEntries = 128;
    ignoreEntries_.resize(kIgnoreEntries);
    freeIgnoreEntries_.reserve(kIgnoreEntries);
    // Filled from the top down, so that taking from the back hands out entry 0 first.
    for (std::uint32_t i = kIgnoreEntries; i-- > 0;) {
        ignoreEntries_[i].partners.reserve(4);
        freeIgnoreEntries_.push_back(i);
    }
    bodies_.reserve(256);
    // The tree hits of a controller's move or an overlap query, and the colliders a move reports
    // (a hook it calls may move or query again).
    idScratch_.reserve(2, 256);
    reportedScratch_.reserve(2, 16);
}

PhysicsSystem::~PhysicsSystem() {
    // Colliders and bodies can outlive the system, so each one's pointers into it are cleared
    // here. The flag makes addCollider and addBody refuse newcomers and stops removals from
    // queueing exits while this goes on.
    dying_ = true;
    for (auto& entry : ignoreEntries_)
        if (entry.collider) entry.collider->ignoresIn_ = nullptr;
    ignoreEntries_.clear();
    ignoreIndex_.clear();
    exits_.clear();
    enters_.clear();
    stays_.clear();
    pendingExits_.clear();
    holds_.clear();
    pendingHolds_.clear();
    for (auto* c : colliders_) {
        if (!c) continue;
        c->sys_ = nullptr;
        c->fixture_ = nullptr;
        c->ownBody_ = nullptr;
        c->body_ = nullptr;
        c->proxy_ = -1;
        c->built_ = false;
    }
    for (auto* b : bodies_) {
        b->sys_ = nullptr;
        b->b2_ = nullptr;
        b->attached_.clear();
        b->solidCount_ = 0;
    }
    // Box2D holds plain pointers to the filter and listener, so they are taken off before the
    // members that own them are destroyed.
    b2world_->SetContactFilter(nullptr);
    b2world_->SetContactListener(nullptr);
}

void PhysicsSystem::setGravity(Vec3 g) {
    // Kept here besides Box2D's copy because prepareBodies applies gravity itself to bodies that
    // have no solid collider.
    gravity_ = g;
    b2world_->SetGravity(b2Vec2(g.x, g.y));
}

void PhysicsSystem::warnOnce(Collider& c, const std::string& message) {
    // One warning per registration: addCollider clears the flag, so a faulty setting is reported
    // again after the collider is re-enabled, but not at every sync.
    if (c.warned_) return;
    c.warned_ = true;
    world_.warn(c.className() + " on \"" + c.object().name() + "\": " + message);
}

PhysicsSystem::Stats PhysicsSystem::stats() const {
    Stats s = stats_;
    s.colliders = 0;
    for (auto* c : colliders_)
        if (c) ++s.colliders;
    s.simulatedBodies = std::size_t(simulated_);
    s.touchingPairs = 0;
    for (const PairTable* t : {&triggers_, &solids_})
        for (auto& p : t->pairs) s.touchingPairs += p.touching ? 1 : 0;
    return s;
}

// ---- registration

void PhysicsSystem::addCollider(Collider& c) {
    // Adding twice is harmless, as the second call returns here. Nothing is built yet; the
    // collider is only queued, and its body, geometry, proxy and fixture come with the next sync.
    if (c.sys_ == this || dying_) return;
    int slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = int(colliders_.size());
        colliders_.push_back(nullptr);
        slotReg_.push_back(0);
    }
    colliders_[slot] = &c;
    c.sys_ = this;
    c.slot_ = slot;
    // Slots are reused but registration numbers move on, so an event made for a slot's former
    // collider does not match its new one.
    c.reg_ = nextReg_++;
    slotReg_[slot] = c.reg_;
    c.built_ = false;
    c.moved_ = true;
    // Zero stops matching the system's epoch once a body has come or gone, which makes the first
    // sync look for this collider's body.
    c.bodyEpoch_ = 0;
    c.warned_ = false;
    c.mover_ = dynamic_cast<CharacterController*>(&c) != nullptr;
    // Listed under its object, which reports its moves from now on.
    Object& o = c.object();
    // Colliders of one object form a linked list headed in this map. The new one goes in front, so
    // head must be read into nextOnObject_ before it is overwritten.
    Collider*& head = byObject_.emplace(reinterpret_cast<std::uintptr_t>(&o), nullptr);
    c.nextOnObject_ = head;
    head = &c;
    o.watchTransform();
    // markDirty returns at once for a collider that counts as queued, so the flag has to be down
    // before the call.
    c.queued_ = false;
    markDirty(c);
}

void PhysicsSystem::removeCollider(Collider& c, bool deliverExits) {
    if (c.sys_ != this) return;
    // The pairs go first: building their exit events needs the slot, the registration number and
    // the attached body, all of which are cleared further down. The slot itself may still be
    // listed in dirtySlots_; syncMoved copes with that.
    dropPairs(c, deliverExits && !dying_);
    destroyFixture(c);
    detach(c);
    if (c.proxy_ >= 0) tree_->DestroyProxy(c.proxy_);
    c.proxy_ = -1;
    const std::uint64_t objectKey = reinterpret_cast<std::uintptr_t>(&c.object());
    if (Collider** head = byObject_.find(objectKey)) {
        // Walks the links themselves rather than the colliders, so unlinking the first one and a
        // later one is the same assignment. Once the list is empty its map entry is erased.
        for (Collider** at = head; *at; at = &(*at)->nextOnObject_)
            if (*at == &c) {
                *at = c.nextOnObject_;
                break;
            }
        if (!*head) byObject_.erase(objectKey);
    }
    c.nextOnObject_ = nullptr;
    c.queued_ = false;
    ++removals_;
    colliders_[c.slot_] = nullptr;
    slotReg_[c.slot_] = 0;
    freeSlots_.push_back(c.slot_);
    c.slot_ = -1;
    c.reg_ = 0;
    c.sys_ = nullptr;
    c.built_ = false;
    c.moved_ = false;
}

void PhysicsSystem::addBody(RigidBody& b) {
    if (b.sys_ == this || dying_) return;
    b.sys_ = this;
    b.slot_ = int(bodies_.size());
    bodies_.push_back(&b);
    // The list is emptied, not freed, when the body leaves: a pooled body pays for it once.
    if (b.attached_.capacity() == 0) b.attached_.reserve(2);
    // Makes the next prepareBodies push the velocity fields to Box2D whatever they hold, and keeps
    // the object's present position from being taken for a teleport.
    b.written_ = false;
    b.massDirty_ = true;
    // Every collider compares its own epoch with this one when it is synced, so a single increment
    // outdates all cached body lookups. Marking the tree below queues the colliders that this body
    // can affect.
    ++bodyEpoch_;
    // Colliders on its object and below may belong to it now.
    markTree(b.object());
}

void PhysicsSystem::removeBody(RigidBody& b, bool) {
    if (b.sys_ != this) return;
    // Its colliders fall back to following their objects until they find another body.
    // Nothing below adds to or takes from the list: it is walked in place.
    for (auto* c : b.attached_) {
        destroyFixture(*c);
        c->body_ = nullptr;
        c->bodyEpoch_ = 0;
        c->fixtureDirty_ = true;
        c->moved_ = c->built_;
        markDirty(*c);
    }
    b.attached_.clear();
    destroyBody(b);
    // Closes the gap with the last body. If b is itself the last, these lines assign it to its own
    // place, so its slot_ may be cleared only after them.
    bodies_[b.slot_] = bodies_.back();
    bodies_[b.slot_]->slot_ = b.slot_;
    bodies_.pop_back();
    b.slot_ = -1;
    b.sys_ = nullptr;
    ++bodyEpoch_;
}

void PhysicsSystem::dropPairs(Collider& c, bool deliverExits) {
    for (PairTable* table : {&triggers_, &solids_}) {
        // Goes backwards because removeAt moves the last pair into the hole: that pair has already
        // been looked at, so none is skipped.
        for (std::size_t i = table->pairs.size(); i-- > 0;) {
            Pair& p = table->pairs[i];
            if (p.a != &c && p.b != &c) continue;
            if (deliverExits && p.touching) {
                // The exit is delivered in a later step, when the collider may be gone, so the
                // hold keeps shared ownership of both colliders and their objects until then. The
                // body's object is held separately when it is a different one, since detaching
                // clears body_ before delivery. If either side can no longer be locked, it is
                // already being destroyed and no exit is queued.
                Hold h;
                h.a = p.a->weak_from_this().lock();
                h.b = p.b->weak_from_this().lock();
                h.objA = p.a->object().weak_from_this().lock();
                h.objB = p.b->object().weak_from_this().lock();
                if (p.a->body_ && &p.a->body_->object() != &p.a->object()) h.bodyObjA = p.a->body_->object().weak_from_this().lock();
                if (p.b->body_ && &p.b->body_->object() != &p.b->object()) h.bodyObjB = p.b->body_->object().weak_from_this().lock();
                if (h.a && h.b && h.objA && h.objB) {
                    Event e = eventOf(p, table == &triggers_ ? Kind::Trigger : Kind::Collision, Phase::Exit);
                    // An index into the pending holds. fixedStep swaps events and holds together,
                    // so it stays right when both become the current lists.
                    e.hold = int(pendingHolds_.size());
                    pendingHolds_.push_back(std::move(h));
                    pendingExits_.push_back(e);
                }
            }
            table->removeAt(i);
        }
    }
}

// ---- attaching colliders to bodies, fixtures

void PhysicsSystem::attach(Collider& c) {
    RigidBody* found = nullptr;
    // Climbs from the collider's own object towards the root, so the nearest body wins. A body not
    // registered here, such as a disabled one, is passed over and the search goes on above it.
    for (Object* o = &c.object(); o && !found; o = o->parent())
        for (auto& comp : o->components())
            if (auto* rb = dynamic_cast<RigidBody*>(comp.get()); rb && rb->sys_ == this) {
                found = rb;
                break;
            }
    // Both lookup keys are stored before the early return, so an unchanged answer is not searched
    // for again at the next sync.
    c.bodyEpoch_ = bodyEpoch_;
    c.bodyParent_ = c.object().parent();
    if (found == c.body_) return;
    detach(c);
    c.body_ = found;
    if (found) found->attached_.push_back(&c);
    c.fixtureDirty_ = true;
    c.moved_ = c.built_;
}

void PhysicsSystem::detach(Collider& c) {
    if (!c.body_) return;
    // Must come before body_ is cleared: destroyFixture reads it to lower the body's count of
    // solid colliders.
    destroyFixture(c);
    std::erase(c.body_->attached_, &c);
    c.body_ = nullptr;
}

void PhysicsSystem::destroyFixture(Collider& c) {
    if (c.fixture_) {
        b2Body* body = c.fixture_->GetBody();
        body->DestroyFixture(c.fixture_);
        c.fixture_ = nullptr;
        if (c.body_ && c.body_->b2_ == body) {
            c.body_->massDirty_ = true;
            // A body stays in the Box2D world only while it has a fixture. When the last one goes,
            // so does the b2Body, and prepareBodies moves the object by itself from then on.
            if (--c.body_->solidCount_ <= 0) destroyBody(*c.body_);
        }
    }
    if (c.ownBody_) {
        b2world_->DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    }
}

void PhysicsSystem::ensureBody(RigidBody& rb) {
    // Called when a solid collider needs a fixture, so the b2Body is made on first use. It starts
    // from the object's pose and the body's fields, with angles converted from degrees to radians.
    if (rb.b2_) return;
    Pose pose = poseOf(rb.object());
    b2BodyDef d;
    d.type = rb.isKinematic ? b2_kinematicBody : b2_dynamicBody;
    d.position = pose.p;
    d.angle = pose.angle;
    d.linearVelocity.Set(rb.velocity.x, rb.velocity.y);
    d.angularVelocity = rb.angularVelocity * kDegToRad;
    d.fixedRotation = rb.freezeRotation;
    d.gravityScale = rb.useGravity ? 1.f : 0.f;
    d.linearDamping = std::max(0.f, rb.drag);
    d.angularDamping = std::max(0.f, rb.angularDrag);
    d.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.b2_ = b2world_->CreateBody(&d);
    rb.solidCount_ = 0;
    rb.massDirty_ = true;
    ++simulated_;
}

void PhysicsSystem::destroyBody(RigidBody& rb) {
    if (!rb.b2_) return;
    // Keep what Box2D knew of the motion in the fields.
    b2Vec2 v = rb.b2_->GetLinearVelocity();
    rb.velocity = {v.x, v.y, rb.velocity.z};
    rb.writtenVelocity_ = rb.velocity;
    // DestroyBody frees the fixtures along with the body, so the colliders' pointers to them are
    // cleared first. Otherwise a later destroyFixture would follow a dangling pointer.
    for (auto* c : rb.attached_)
        if (c->fixture_ && c->fixture_->GetBody() == rb.b2_) c->fixture_ = nullptr;
    b2world_->DestroyBody(rb.b2_);
    rb.b2_ = nullptr;
    rb.solidCount_ = 0;
    --simulated_;
}

void PhysicsSystem::buildShape(Collider& c) {
    const Collider::Shape& s = c.builtShape_;
    float sx = c.scaleX_, sy = c.scaleY_;
    float ax = std::fabs(sx), ay = std::fabs(sy);
    // The offset keeps the sign of the scale, so a mirrored object mirrors the shape's position.
    // The sizes below use the magnitude, as a negative extent has no meaning.
    c.geo_->centre_.Set(s.offset.x * sx, s.offset.y * sy);
    const float minSize = 0.001f;
    auto positive = [&](float v, const char* what) {
        if (finite(v) && v > 0) return v;
        std::ostringstream m;
        m << what << " must be a positive number, got " << v << "; using " << minSize;
        warnOnce(c, m.str());
        return minSize;
    };
    switch (s.kind) {
        case Collider::Shape::Box: {
            bool good = finite(s.size.x) && s.size.x > 0 && finite(s.size.y) && s.size.y > 0;
            if (!good) warnOnce(c, "size must be two positive numbers, got " + vecText(s.size) + "; using their magnitude");
            float hx = std::max(minSize, std::fabs(finite(s.size.x) ? s.size.x : 0) * ax * 0.5f);
            float hy = std::max(minSize, std::fabs(finite(s.size.y) ? s.size.y : 0) * ay * 0.5f);
            c.boxHalf_[0] = hx;
            c.boxHalf_[1] = hy;
            // The query shape is the box with its corners rounded by kSkin, so that Box2D's
            // casts (which assume that rounding) meet the box's true faces.
            float cx = std::max(0.f, hx - kSkin), cy = std::max(0.f, hy - kSkin);
            b2Vec2 o = c.geo_->centre_;
            if (cx > 0 && cy > 0) {
                c.geo_->verts_[0] = o + b2Vec2(-cx, -cy);
                c.geo_->verts_[1] = o + b2Vec2(cx, -cy);
                c.geo_->verts_[2] = o + b2Vec2(cx, cy);
                c.geo_->verts_[3] = o + b2Vec2(-cx, cy);
                c.count_ = 4;
            } else if (cx > 0 || cy > 0) {
                // One side is too thin to be shrunk by kSkin, so one of cx and cy is 0 and the
                // four corners collapse into the two ends of a segment.
                c.geo_->verts_[0] = o + b2Vec2(-cx, -cy);
                c.geo_->verts_[1] = o + b2Vec2(cx, cy);
                c.count_ = 2;
            } else {
                c.geo_->verts_[0] = o;
                c.count_ = 1;
            }
            c.radius_ = kSkin;
            c.inner_ = std::min(hx, hy);
            break;
        }
        case Collider::Shape::Circle: {
            // A circle cannot become an ellipse, so the larger scale decides: radius 0.5 under a
            // scale of (2, 3) gives 1.5.
            float r = positive(s.radius, "radius") * std::max(ax, ay);
            c.geo_->verts_[0] = c.geo_->centre_;
            c.count_ = 1;
            c.radius_ = std::max(r, kSkin);
            c.inner_ = c.radius_;
            break;
        }
        case Collider::Shape::Capsule: {
            bool vertical = s.direction != CapsuleDirection::Horizontal;
            // The radius scales with the axis across the capsule and the height with the axis
            // along it, so a vertical capsule takes x for the radius and y for the height.
            float r = positive(s.radius, "radius") * (vertical ? ax : ay);
            float h = s.height;
            if (!finite(h) || h < 0) {
                std::ostringstream m;
                m << "height must be a number of at least 0, got " << h << "; using 0";
                warnOnce(c, m.str());
                h = 0;
            }
            r = std::max(r, kSkin);
            // Distance from the centre to each end cap's centre. Radius 0.5 and height 2 give 2 *
            // 0.5 - 0.5 = 0.5, hence two points at -0.5 and 0.5. A height of 0.8 would give -0.1,
            // is clamped to 0 and leaves a circle.
            float half = std::max(0.f, h * (vertical ? ay : ax) * 0.5f - r);
            b2Vec2 axis = vertical ? b2Vec2(0, half) : b2Vec2(half, 0);
            if (half > 0) {
                c.geo_->verts_[0] = c.geo_->centre_ - axis;
                c.geo_->verts_[1] = c.geo_->centre_ + axis;
                c.count_ = 2;
            } else {
                c.geo_->verts_[0] = c.geo_->centre_;
                c.count_ = 1;
            }
            c.boxHalf_[0] = vertical ? kCapsuleCore : std::max(half, kCapsuleCore);
            c.boxHalf_[1] = vertical ? std::max(half, kCapsuleCore) : kCapsuleCore;
            c.radius_ = r;
            c.inner_ = r;
            break;
        }
    }
    // testTrigger compares this count to see that a remembered answer was made with the same
    // shapes.
    ++c.shapeGen_;
    // The proxy points into the verts_ of this same geometry. Refilling them keeps it valid, but a
    // copied ColliderGeometry would still point at the vertices of the one it was copied from.
    c.geo_->proxyShape_.m_vertices = c.geo_->verts_;
    c.geo_->proxyShape_.m_count = c.count_;
    c.geo_->proxyShape_.m_radius = c.radius_;
}

// The collider's Box2D fixture: on its body's Box2D body, or on a static body of its own.
void PhysicsSystem::updateFixture(Collider& c) {
    // Box2D shapes are copied into the fixture, so a change means a new fixture. The old one goes
    // first, even for a trigger, which may have been solid until now.
    destroyFixture(c);
    if (c.builtShape_.trigger) return;  // triggers are the tree's alone
    b2Body* target;
    b2Transform rel;
    rel.SetIdentity();
    if (c.body_) {
        ensureBody(*c.body_);
        target = c.body_->b2_;
        if (&c.body_->object() != &c.object()) {
            Pose bp = poseOf(c.body_->object());
            // The collider sits on a child of the body's object, so its pose is expressed in the
            // body's frame. syncCollider compares against this stored value to notice the child
            // moving relative to the body.
            rel = b2MulT(b2Transform(bp.p, b2Rot(bp.angle)), c.geo_->xf_);
        }
        c.geo_->rel_ = rel;
    } else {
        b2BodyDef d;
        d.type = b2_staticBody;
        d.position = c.geo_->xf_.p;
        d.angle = c.angle_;
        d.userData.pointer = 0;
        c.ownBody_ = b2world_->CreateBody(&d);
        target = c.ownBody_;
    }
    b2PolygonShape poly;
    b2CircleShape circle;
    b2Shape* shape = &poly;
    float relAngle = rel.q.GetAngle();
    b2Vec2 centre = b2Mul(rel, c.geo_->centre_);
    switch (c.builtShape_.kind) {
        case Collider::Shape::Box:
            poly.SetAsBox(c.boxHalf_[0], c.boxHalf_[1], centre, relAngle);
            break;
        case Collider::Shape::Circle:
            circle.m_p = centre;
            circle.m_radius = c.radius_;
            shape = &circle;
            break;
        case Collider::Shape::Capsule:
            if (c.count_ == 2) {
                // A thin box rounded by the capsule's radius.
                poly.SetAsBox(c.boxHalf_[0], c.boxHalf_[1], centre, relAngle);
                poly.m_radius = c.radius_;
            } else {
                circle.m_p = centre;
                circle.m_radius = c.radius_;
                shape = &circle;
            }
            break;
    }
    b2FixtureDef fd;
    fd.shape = shape;
    // An equal density for all fixtures sets only how mass is shared among a body's parts;
    // applyMass scales the total to the body's own mass.
    fd.density = 1;
    fd.friction = 0.4f;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.fixture_ = target->CreateFixture(&fd);
    // Box2D has queued a new broad-phase proxy that only a step takes in, so fixedStep must step
    // the world even when no body is simulated.
    broadPhaseQueued_ = true;
    if (c.body_) {
        ++c.body_->solidCount_;
        c.body_->massDirty_ = true;
    }
}

// ---- following the objects

// A move made by a transform (not by the physics) longer than the teleport distance.
bool PhysicsSystem::placedFar(const Collider& c) const {
    // Without a body, the collider's own jump since the last step counts. With one, the object is
    // measured against where the physics last left it. After readBackBodies that distance is 0, so
    // a fast body still sweeps its path however far it flew.
    if (!c.body_) return b2Distance(c.geo_->xf_.p, c.geo_->xfPrev_.p) > teleportDistance_;
    const RigidBody& rb = *c.body_;
    return rb.written_ && (rb.object().position() - rb.writtenPos_).xy().length() > teleportDistance_;
}

void PhysicsSystem::markDirty(Collider& c) {
    if (c.queued_) return;
    c.queued_ = true;
    // Stores the slot, not the pointer, because the collider may be removed before the sync; the
    // slot then reads null or belongs to another collider, and syncMoved can tell.
    dirtySlots_.push_back(c.slot_);
}

void PhysicsSystem::markTree(Object& o) {
    if (Collider** head = byObject_.find(reinterpret_cast<std::uintptr_t>(&o)))
        for (Collider* c = *head; c; c = c->nextOnObject_) markDirty(*c);
    for (Object* child : o.children())
        if (child->transformWatched()) markTree(*child);
}

void PhysicsSystem::syncAll() {
    // Shapes are plain fields of the colliders: a change shows only by comparing.
    for (Collider* c : colliders_)
        if (c && c->built_ && !c->queued_ && !c->shapeIs(c->builtShape_)) markDirty(*c);
    syncMoved();
}

void PhysicsSystem::syncMoved() {
    world_.takeMovedObjects(movedObjects_);
    for (Object* o : movedObjects_) markTree(*o);
    movedObjects_.clear();
    if (dirtySlots_.empty()) return;
    // In slot order, as a walk over every collider would meet them: the order of the tree's
    // updates decides the order in which new contacts are found.
    std::sort(dirtySlots_.begin(), dirtySlots_.end());
    std::size_t kept = 0;
    for (std::size_t i = 0; i < dirtySlots_.size(); ++i) {
        const int slot = dirtySlots_[i];
        // A slot is listed twice when its collider left while queued and a new one took the slot.
        // After sorting, duplicates are neighbours.
        if (i > 0 && slot == dirtySlots_[i - 1]) continue;
        Collider* c = colliders_[std::size_t(slot)];
        if (!c || !c->queued_) continue;
        c->queued_ = false;
        ++stats_.colliderSyncs;
        syncCollider(*c);
        // One whose object's transform is not a finite number is tried again at the next sync.
        if (!c->built_ && c->sys_ == this && !c->queued_) {
            c->queued_ = true;
            // Compacts the retries at the front of the same vector. The write position cannot pass
            // i, so no unread slot is overwritten.
            dirtySlots_[kept++] = slot;
        }
    }
    dirtySlots_.resize(kept);
}

void PhysicsSystem::syncCollider(Collider& c) {
    Object& o = c.object();
    // Looks the body up again when a body has come or gone anywhere, or when the object has a new
    // parent. It comes first because it can set fixtureDirty_, which both paths below act on.
    if (c.bodyEpoch_ != bodyEpoch_ || c.bodyParent_ != o.parent()) attach(c);
    Collider::Shape s = c.shape();
    bool shapeChanged = !c.built_ || !(s == c.builtShape_);

    // A cheap key first: the object's own transform for a root, its world values otherwise.
    const Object* parent = o.parent();
    Vec3 kp, ke, ks;
    if (!parent) {
        kp = o.localPosition();
        ke = o.localEulerAngles();
        ks = o.localScale();
    } else {
        kp = o.position();
        ke = o.eulerAngles();
        ks = o.lossyScale();
    }
    bool poseChanged = parent != c.keyParent_ || kp.x != c.keyPos_[0] || kp.y != c.keyPos_[1] || ke.x != c.keyEuler_[0] ||
                       ke.y != c.keyEuler_[1] || ke.z != c.keyEuler_[2] || ks.x != c.keyScale_[0] || ks.y != c.keyScale_[1];
    if (!shapeChanged && !poseChanged) {
        // The body changed though shape and pose did not, so the geometry and the tree box still
        // hold and only the fixture is made again.
        if (c.fixtureDirty_) {
            c.fixtureDirty_ = false;
            updateFixture(c);
        }
        return;
    }

    Pose pose = poseOf(o);
    if (!finite(pose.p.x) || !finite(pose.p.y) || !finite(pose.angle) || !finite(pose.sx) || !finite(pose.sy)) {
        warnOnce(c, "its object's transform is not a finite number; the collider stays where it was");
        // Leaves the keys untouched, so the pose still counts as changed next time. A collider not
        // built yet stays unbuilt, which is what makes syncMoved queue it again.
        return;
    }
    c.keyParent_ = parent;
    c.keyPos_[0] = kp.x;
    c.keyPos_[1] = kp.y;
    c.keyEuler_[0] = ke.x;
    c.keyEuler_[1] = ke.y;
    c.keyEuler_[2] = ke.z;
    c.keyScale_[0] = ks.x;
    c.keyScale_[1] = ks.y;

    bool rebuild = shapeChanged || pose.sx != c.scaleX_ || pose.sy != c.scaleY_;
    if (pose.angle != c.angle_ || !c.built_) c.geo_->xf_.q.Set(pose.angle);
    c.geo_->xf_.p = pose.p;
    c.angle_ = pose.angle;
    bool fresh = !c.built_;
    // The first build is a placement, so only a later change of pose makes it a mover. testTrigger
    // skips pairs in which neither side is a mover or has a body.
    if (!fresh && poseChanged) c.mover_ = true;
    if (rebuild) {
        c.builtShape_ = s;
        c.scaleX_ = pose.sx;
        c.scaleY_ = pose.sy;
        buildShape(c);
    }
    c.geo_->aabb_ = aabbAt(c.geo_->verts_, c.count_, c.radius_, c.geo_->xf_);
    if (fresh) {
        c.geo_->xfPrev_ = c.geo_->xf_;
        c.anglePrev_ = c.angle_;
    } else if (placedFar(c)) {
        // A placement, not a motion: no sweep across what lies between.
        c.geo_->xfPrev_ = c.geo_->xf_;
        c.anglePrev_ = c.angle_;
    }
    // Uses the present vertices at the old pose, so after a shape change the sweep covers the new
    // shape at both ends. For a fresh or teleported collider both poses are equal and the sweep is
    // just its box.
    b2AABB prev = aabbAt(c.geo_->verts_, c.count_, c.radius_, c.geo_->xfPrev_);
    c.geo_->swept_ = unionOf(prev, c.geo_->aabb_);
    if (c.proxy_ < 0) {
        c.proxy_ = tree_->CreateProxy(c.geo_->swept_, &c);
        c.requery_ = true;
    } else {
        // The tree keeps a fattened box, stretched along the motion; it is made again only
        // when the sweep leaves it or it has grown far larger than the motion needs.
        const b2AABB& fat = tree_->GetFatAABB(c.proxy_);
        b2Vec2 d = kLead * (c.geo_->xf_.p - c.geo_->xfPrev_.p);
        // An estimate of the perimeter a new tree box would have. Widening by e on all four sides
        // adds 2e to each extent and so 8e to the perimeter; stretching along d by the multiplier
        // adds twice the multiplier times |dx| + |dy|. Only a box of more than twice that, plus 1,
        // is remade for being too large.
        float need = c.geo_->swept_.GetPerimeter() + 8.f * b2_aabbExtension + 2.f * b2_aabbMultiplier * (std::fabs(d.x) + std::fabs(d.y));
        if (!fat.Contains(c.geo_->swept_) || fat.GetPerimeter() > 2.f * need + 1.f) {
            tree_->MoveProxy(c.proxy_, c.geo_->swept_, d);
            c.requery_ = true;
        }
    }
    if (rebuild) c.requery_ = true;
    c.built_ = true;
    c.moved_ = true;

    // The solid side.
    if (c.builtShape_.trigger) {
        c.fixtureDirty_ = false;
        // A collider that has just become a trigger gives up its fixture; the tree alone serves it
        // from here.
        if (c.fixture_ || c.ownBody_) destroyFixture(c);
    } else if (rebuild || fresh || c.fixtureDirty_ || (!c.fixture_ && !c.ownBody_)) {
        c.fixtureDirty_ = false;
        updateFixture(c);
    } else if (c.body_) {
        if (&c.body_->object() != &o) {
            Pose bp = poseOf(c.body_->object());
            b2Transform rel = b2MulT(b2Transform(bp.p, b2Rot(bp.angle)), c.geo_->xf_);
            // A fixture is fixed in its body's frame, so a child that moves with the body needs
            // nothing. Only a change of the relative pose beyond rounding error rebuilds it,
            // otherwise the noise of world transforms would do so nearly every step.
            if (b2DistanceSquared(rel.p, c.geo_->rel_.p) > 1e-10f || std::fabs(rel.q.s - c.geo_->rel_.q.s) > 1e-6f ||
                std::fabs(rel.q.c - c.geo_->rel_.q.c) > 1e-6f)
                updateFixture(c);
        }
    } else if (c.ownBody_) {
        c.ownBody_->SetTransform(c.geo_->xf_.p, c.angle_);
        broadPhaseQueued_ = true;
    }
}

// ---- bodies

void PhysicsSystem::applyMass(RigidBody& rb) {
    // Only dynamic bodies have mass in Box2D. Clearing the flag here is enough, because
    // prepareBodies raises it again when the type changes.
    if (!rb.b2_ || rb.b2_->GetType() != b2_dynamicBody) {
        rb.massDirty_ = false;
        return;
    }
    float m = rb.mass;
    if (!finite(m) || m <= 0) {
        if (!rb.massWarned_) {
            rb.massWarned_ = true;
            std::ostringstream s;
            s << "RigidBody on \"" << rb.object().name() << "\": mass must be a positive number, got " << m << "; using 1";
            world_.warn(s.str());
        }
        m = 1;
    }
    // Computes mass, centre and inertia from the fixtures at density 1, which are then scaled. If
    // they add up to mass 4 with inertia 2 and the body's mass is 1, the inertia becomes 2 * 1 / 4
    // = 0.5, and the centre stays.
    rb.b2_->ResetMassData();
    b2MassData md;
    rb.b2_->GetMassData(&md);
    if (md.mass > 0) {
        md.I *= m / md.mass;
    } else {
        md.center.SetZero();
        md.I = m * 0.1f;
    }
    md.mass = m;
    rb.b2_->SetMassData(&md);
    // Remembers the field rather than the value used, so a mass of 0 that was replaced by 1 is not
    // applied again every step.
    rb.appliedMass_ = rb.mass;
    rb.massDirty_ = false;
    // The thinnest solid part decides whether the body needs continuous collision.
    rb.inner_ = 1e9f;
    for (auto* c : rb.attached_)
        if (c->fixture_) rb.inner_ = std::min(rb.inner_, c->inner_);
}

void PhysicsSystem::prepareBodies(float dt) {
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        RigidBody& rb = *bodies_[i];
        Object& o = rb.object();
        Vec3 pos = o.position();
        float angle = o.eulerAngles().z;
        // An exact comparison works because the written values were read back from the object
        // itself after the physics set them. A difference means that something else moved the
        // object.
        bool placed = rb.written_ && (pos != rb.writtenPos_ || angle != rb.writtenAngle_);
        if (placed && rb.b2_) {
            // Moved by its transform since the physics last moved it.
            rb.b2_->SetTransform(b2Vec2(pos.x, pos.y), angle * kDegToRad);
            // SetTransform does not wake a sleeping body, which would then hang at its new place
            // without falling.
            rb.b2_->SetAwake(true);
        }
        if (!finite(rb.velocity.x) || !finite(rb.velocity.y) || !finite(rb.angularVelocity)) {
            if (!rb.massWarned_) {
                rb.massWarned_ = true;
                world_.warn("RigidBody on \"" + o.name() + "\": velocity is not a finite number; stopping it");
            }
            rb.velocity = {};
            rb.angularVelocity = 0;
        }
        if (rb.b2_) {
            b2Body* b = rb.b2_;
            b2BodyType type = rb.isKinematic ? b2_kinematicBody : b2_dynamicBody;
            if (b->GetType() != type) {
                b->SetType(type);
                rb.massDirty_ = true;
            }
            if (b->IsFixedRotation() != rb.freezeRotation) b->SetFixedRotation(rb.freezeRotation);
            if (rb.massDirty_ || rb.appliedMass_ != rb.mass) applyMass(rb);
            b->SetGravityScale(rb.useGravity ? 1.f : 0.f);
            b->SetLinearDamping(std::max(0.f, rb.drag));
            b->SetAngularDamping(std::max(0.f, rb.angularDrag));
            // A field that still equals what the physics last wrote is left alone, so Box2D's own
            // velocity stands. A changed one, or any before the first write, is pushed to the
            // body.
            if (!rb.written_ || rb.velocity != rb.writtenVelocity_) b->SetLinearVelocity(b2Vec2(rb.velocity.x, rb.velocity.y));
            if (!rb.written_ || rb.angularVelocity != rb.writtenAngular_) b->SetAngularVelocity(rb.angularVelocity * kDegToRad);
            if (type == b2_dynamicBody) {
                float speed = b->GetLinearVelocity().Length();
                // Continuous collision is turned on when one step covers more than half the
                // thinnest part's half-extent. With inner_ 0.25 and dt 0.02 that is above 0.125 /
                // 0.02 = 6.25 units a second.
                b->SetBullet(speed * dt > 0.5f * rb.inner_);
            }
            rb.written_ = true;
            continue;
        }
        // A body with no solid collider: moved here, without the solver.
        if (!rb.isKinematic) {
            if (rb.useGravity) rb.velocity += Vec3(gravity_.x, gravity_.y, 0) * dt;
            // The same damping formula as Box2D's solver, so a body slows alike with and without
            // solid colliders. It divides rather than subtracts, so a large drag cannot reverse
            // the motion: drag 1 at dt 0.02 scales the velocity by 1 / 1.02.
            if (rb.drag > 0) rb.velocity = rb.velocity * (1.f / (1.f + dt * rb.drag));
            if (rb.angularDrag > 0) rb.angularVelocity *= 1.f / (1.f + dt * rb.angularDrag);
        }
        if (rb.velocity.x != 0 || rb.velocity.y != 0) {
            o.setPosition({pos.x + rb.velocity.x * dt, pos.y + rb.velocity.y * dt, pos.z});
            // Read back rather than reused: going through a parent's transform can round the
            // value, and writtenPos_ must equal what position() returns next step or the body
            // would seem to have been moved from outside.
            pos = o.position();
        }
        if (rb.angularVelocity != 0 && !rb.freezeRotation) {
            Vec3 e = o.eulerAngles();
            e.z += rb.angularVelocity * dt;
            o.setEulerAngles(e);
            angle = o.eulerAngles().z;
        }
        rb.writtenPos_ = pos;
        rb.writtenAngle_ = angle;
        rb.writtenVelocity_ = rb.velocity;
        rb.writtenAngular_ = rb.angularVelocity;
        rb.written_ = true;
    }
}

void PhysicsSystem::readBackBodies() {
    for (auto* rbp : bodies_) {
        RigidBody& rb = *rbp;
        if (!rb.b2_) continue;
        b2Body* b = rb.b2_;
        Object& o = rb.object();
        b2Vec2 p = b->GetPosition();
        Vec3 now = o.position();
        // Writes only on a difference, so a resting body does not mark its object, and every
        // collider below it, as moved.
        if (p.x != now.x || p.y != now.y) o.setPosition({p.x, p.y, now.z});
        if (!rb.freezeRotation) {
            float deg = b->GetAngle() * kRadToDeg;
            Vec3 e = o.eulerAngles();
            if (std::fabs(e.z - deg) > 1e-4f) {
                e.z = deg;
                o.setEulerAngles(e);
            }
        }
        b2Vec2 v = b->GetLinearVelocity();
        rb.velocity = {v.x, v.y, rb.velocity.z};
        rb.angularVelocity = b->GetAngularVelocity() * kRadToDeg;
        // Taken from the object after the writes above, for the exact comparison in prepareBodies.
        // The velocities are recorded for the same purpose.
        rb.writtenPos_ = o.position();
        rb.writtenAngle_ = o.eulerAngles().z;
        rb.writtenVelocity_ = rb.velocity;
        rb.writtenAngular_ = rb.angularVelocity;
        rb.written_ = true;
    }
}

// ---- contacts

bool PhysicsSystem::ignored(const Collider& a, const Collider& b) const {
    return ignored_.size() != 0 && const_cast<FlatMap<char>&>(ignored_).find(keyOf(a.uid_, b.uid_)) != nullptr;
}

inline bool PhysicsSystem::pairable(const Collider& a, const Collider& b) const {
    // Colliders of one object, or of one body, do not contact each other. Two colliders without a
    // body both hold null, so null must not count as a shared body.
    if (&a.object() == &b.object()) return false;
    if (a.body_ && a.body_ == b.body_) return false;  // parts of one body
    return ignored_.size() == 0 || !ignored(a, b);
}

void PhysicsSystem::ignoreCollision(Collider& a, Collider& b, bool ignore) {
    if (&a == &b) return;
    std::uint64_t k = keyOf(a.uid_, b.uid_);
    const bool had = ignored_.find(k) != nullptr;
    // Asking for the state that already holds changes nothing, which also keeps a partner from
    // being listed twice.
    if (had == ignore) return;
    if (ignore) {
        ignored_.emplace(k, 1);
        for (Collider* c : {&a, &b}) {
            // A pair is stored three times: its key in ignored_ for quick tests, and each uid in
            // the other's partner list, so that forgetIgnores can undo a collider's pairs without
            // a scan. The entry is looked up anew for each side, as adding one may move the whole
            // vector.
            IgnoreEntry* e = ignoreEntryOf(c->uid_);
            if (!e) {
                std::uint32_t at;
                if (freeIgnoreEntries_.empty()) {
                    at = std::uint32_t(ignoreEntries_.size());
                    ignoreEntries_.emplace_back();
                } else {
                    at = freeIgnoreEntries_.back();
                    freeIgnoreEntries_.pop_back();
                }
                ignoreIndex_.emplace(c->uid_, at);
                e = &ignoreEntries_[at];
            }
            e->collider = c;
            e->partners.push_back(c == &a ? b.uid_ : a.uid_);
            c->ignoresIn_ = this;
        }
    } else {
        ignored_.erase(k);
        unlinkIgnore(a.uid_, b.uid_);
        unlinkIgnore(b.uid_, a.uid_);
    }
    // A trigger pair at rest reuses its last answer. Marking built colliders as moved makes
    // updateTriggers test it again under the new rule.
    a.moved_ = a.moved_ || a.built_;
    b.moved_ = b.moved_ || b.built_;
    refilter(a);
    refilter(b);
}

bool PhysicsSystem::isIgnoringCollision(const Collider& a, const Collider& b) const { return ignored(a, b); }

PhysicsSystem::IgnoreEntry* PhysicsSystem::ignoreEntryOf(std::uint32_t uid) {
    std::uint32_t* at = ignoreIndex_.find(uid);
    return at ? &ignoreEntries_[*at] : nullptr;
}

void PhysicsSystem::dropIgnoreEntry(std::uint32_t uid) {
    std::uint32_t* at = ignoreIndex_.find(uid);
    if (!at) return;
    IgnoreEntry& e = ignoreEntries_[*at];
    e.collider = nullptr;
    // Clearing keeps the list's memory, so an entry from the free list usually needs no new
    // allocation.
    e.partners.clear();
    freeIgnoreEntries_.push_back(*at);
    ignoreIndex_.erase(uid);
}

void PhysicsSystem::unlinkIgnore(std::uint32_t owner, std::uint32_t partner) {
    IgnoreEntry* e = ignoreEntryOf(owner);
    if (!e) return;
    auto& partners = e->partners;
    if (auto p = std::find(partners.begin(), partners.end(), partner); p != partners.end()) {
        *p = partners.back();
        partners.pop_back();
    }
    if (partners.empty()) {
        // The collider's back pointer goes first, because dropIgnoreEntry clears e->collider. With
        // no partners left, the collider has nothing to be forgotten when it dies.
        e->collider->ignoresIn_ = nullptr;
        dropIgnoreEntry(owner);
    }
}

void PhysicsSystem::forgetIgnores(Collider& c) {
    c.ignoresIn_ = nullptr;
    IgnoreEntry* e = ignoreEntryOf(c.uid_);
    if (!e) return;
    // Each partner is taken off before it is unlinked; unlinking touches the partner's entry only.
    while (!e->partners.empty()) {
        const std::uint32_t p = e->partners.back();
        e->partners.pop_back();
        ignored_.erase(keyOf(c.uid_, p));
        unlinkIgnore(p, c.uid_);
    }
    dropIgnoreEntry(c.uid_);
}

void PhysicsSystem::refilter(Collider& c) {
    // Triggers have no fixture, and their pairs are checked by pairable instead.
    if (!c.fixture_) return;
    c.fixture_->Refilter();
    broadPhaseQueued_ = true;
}

PhysicsSystem::Event PhysicsSystem::eventOf(const Pair& p, Kind kind, Phase phase) const {
    Event e;
    e.kind = kind;
    e.phase = phase;
    e.a = p.a;
    e.b = p.b;
    // Copies everything the delivery needs, as the pair may be moved or removed before the hooks
    // run. Slot and registration number together let alive() recognise a collider that has left.
    e.regA = p.a->reg_;
    e.regB = p.b->reg_;
    e.slotA = p.a->slot_;
    e.slotB = p.b->slot_;
    e.point = p.point;
    e.normal = p.normal;
    e.relVel = p.relVel;
    e.hold = -1;
    e.key = p.key;
    return e;
}

bool PhysicsSystem::stayHeard(const Pair& p) const {
    // A stay event is skipped once a delivery found that no hook of the pair cared for it. That
    // verdict lapses when the world's componentsMade() value or the body epoch changes, since a
    // new component or another body may bring a listener.
    return p.quietStayMade == 0 || p.quietStayMade != world_.componentsMade() || p.quietStayBodies != bodyEpoch_;
}

// Pairs whose tree boxes overlap are kept from step to step (as Box2D keeps its contacts);
// a collider looks for new neighbours only when its box in the tree was made again.
void PhysicsSystem::findCandidates() {
    for (std::size_t i = 0; i < colliders_.size(); ++i) {
        Collider* c = colliders_[i];
        if (!c || !c->requery_ || !c->built_) continue;
        queryIds_.clear();
        TreeCollect collect{&queryIds_};
        tree_->Query(&collect, tree_->GetFatAABB(c->proxy_));
        for (int id : queryIds_) {
            auto* o = static_cast<Collider*>(tree_->GetUserData(id));
            if (o == c || &o->object() == &c->object()) continue;
            if (!c->builtShape_.trigger && !o->builtShape_.trigger) continue;  // solids meet in Box2D
            // The key does not depend on the order, so two colliders that both look for neighbours
            // still make one pair.
            std::uint64_t key = keyOf(c->uid_, o->uid_);
            if (!triggers_.find(key)) triggers_.insert(c, o, key);
        }
    }
}

// Whether a candidate pair touches this step: overlapping where both are now, or (for a pair
// that was apart) meeting anywhere along the two sweeps from where they were at the last step.
bool PhysicsSystem::testTrigger(Pair& p) {
    Collider* a = p.a;
    Collider* b = p.b;
    bool wasTested = p.tested;
    p.tested = true;
    if ((!a->builtShape_.trigger && !b->builtShape_.trigger) || !pairable(*a, *b) || (!a->mover_ && !a->body_ && !b->mover_ && !b->body_)) {
        p.endOverlap = false;  // two that never move never meet
        // Otherwise a remembered pose could answer for a pair that was ignored or still in the
        // meantime.
        p.tested = false;      // and the next test starts afresh
        return false;
    }
    b2Vec2 rel = b->geo_->xf_.p - a->geo_->xf_.p;
    float relA = b->angle_ - a->angle_;
    bool aTurned = a->anglePrev_ != a->angle_, bTurned = b->anglePrev_ != b->angle_;
    bool aSwept = a->geo_->xfPrev_.p != a->geo_->xf_.p || aTurned, bSwept = b->geo_->xfPrev_.p != b->geo_->xf_.p || bTurned;
    // Moving together (a formation, shots side by side): the relative pose held all along,
    // and so did the answer.
    if (wasTested && !aTurned && !bTurned && p.genA == a->shapeGen_ && p.genB == b->shapeGen_ && relA == p.relA &&
        std::fabs(rel.x - p.relP.x) <= 1e-5f && std::fabs(rel.y - p.relP.y) <= 1e-5f)
        return p.endOverlap;
    p.relP = rel;
    p.relA = relA;
    p.genA = a->shapeGen_;
    p.genB = b->shapeGen_;
    // How far the two moved relative to each other: a gap wider than that at the end means
    // they were apart all along (for a pair that did not turn).
    if (!b2TestOverlap(a->geo_->swept_, b->geo_->swept_)) {
        p.endOverlap = false;
        return false;
    }
    b2Vec2 relMove = (b->geo_->xf_.p - b->geo_->xfPrev_.p) - (a->geo_->xf_.p - a->geo_->xfPrev_.p);
    // With no turning, no point of one shape moves relative to the other by more than this. If a
    // moved 1 unit and b stood still, a gap of 1.5 at the end means they cannot have met. A turn
    // breaks that bound, so -1 switches the shortcut off.
    float reach = (aTurned || bTurned) ? -1.f : relMove.Length();
    if (reach >= 0 && boxGap(a->geo_->aabb_, b->geo_->aabb_) > reach) {
        p.endOverlap = false;
        return false;
    }
    float gap = gapBetween(a->geo_->proxyShape_, a->geo_->xf_, b->geo_->proxyShape_, b->geo_->xf_);
    p.endOverlap = gap == 0;
    if (p.endOverlap) return true;
    if (p.touching || (!aSwept && !bSwept)) return false;  // it was touching and has left, or nothing moved
    if (reach >= 0 && gap > reach) return false;
    auto sweepOf = [](const Collider& x, bool moving) {
        b2Sweep s;
        s.localCenter.SetZero();
        s.c0 = moving ? x.geo_->xfPrev_.p : x.geo_->xf_.p;
        s.c = x.geo_->xf_.p;
        float a0 = moving ? x.anglePrev_ : x.angle_;
        s.a0 = a0;
        // Takes the short way round between the two angles. From 3.1 to -3.1 the plain difference
        // is -6.2, but the remainder is about 0.083, so the shape is swept through a small turn
        // and not almost a full one.
        s.a = a0 + std::remainder(x.angle_ - a0, 2.f * b2_pi);
        s.alpha0 = 0;
        return s;
    };
    b2TOIInput in;
    in.proxyA = a->geo_->proxyShape_;
    in.proxyB = b->geo_->proxyShape_;
    in.sweepA = sweepOf(*a, aSwept);
    in.sweepB = sweepOf(*b, bSwept);
    in.tMax = 1;
    b2TOIOutput out;
    b2TimeOfImpact(&out, &in);
    // Only a clear separation over the whole step counts as a miss; every other outcome of the
    // solver is taken as a meeting.
    if (out.state == b2TOIOutput::e_separated) return false;
    ++stats_.sweptContacts;
    // endOverlap is still false here. A pair that merely crossed thus enters in this step and, if
    // still apart, exits in the next.
    return true;
}

// Decides each pair's state for this step and queues the matching event. The index advances only
// when the pair stays, because removeAt puts another pair in its place. An unmoved pair that was
// tested reuses endOverlap without any geometry.
void PhysicsSystem::updateTriggers() {
    for (std::size_t i = 0; i < triggers_.pairs.size();) {
        Pair& p = triggers_.pairs[i];
        // Boxes in the tree that overlapped when the pair was found still do, unless one of
        // them was made again since the last step.
        if ((p.a->requery_ || p.b->requery_) && !b2TestOverlap(tree_->GetFatAABB(p.a->proxy_), tree_->GetFatAABB(p.b->proxy_))) {
            if (p.touching) exits_.push_back(eventOf(p, Kind::Trigger, Phase::Exit));
            triggers_.removeAt(i);
            continue;
        }
        bool now = (p.a->moved_ || p.b->moved_ || !p.tested) ? testTrigger(p) : p.endOverlap;
        if (now && !p.touching) {
            p.touching = true;
            ++stats_.triggerEnters;
            enters_.push_back(eventOf(p, Kind::Trigger, Phase::Enter));
        } else if (now) {
            if (stayHeard(p)) stays_.push_back(eventOf(p, Kind::Trigger, Phase::Stay));
        } else if (p.touching) {
            p.touching = false;
            exits_.push_back(eventOf(p, Kind::Trigger, Phase::Exit));
        }
        ++i;
    }
}

void PhysicsSystem::updateSolids() {
    if (simulated_ == 0 && solids_.pairs.empty()) return;
    for (b2Contact* ct = b2world_->GetContactList(); ct; ct = ct->GetNext()) {
        if (!ct->IsTouching()) continue;
        auto* a = reinterpret_cast<Collider*>(ct->GetFixtureA()->GetUserData().pointer);
        auto* b = reinterpret_cast<Collider*>(ct->GetFixtureB()->GetUserData().pointer);
        if (!a || !b || a == b) continue;
        std::uint64_t key = keyOf(a->uid_, b->uid_);
        Pair* p = solids_.find(key);
        if (!p) p = &solids_.insert(a, b, key);
        b2WorldManifold wm;
        ct->GetWorldManifold(&wm);
        int n = ct->GetManifold()->pointCount;
        b2Vec2 point = n > 0 ? wm.points[0] : a->geo_->xf_.p;
        // Two contact points, as when a box lies flat on a floor, are reported as their midpoint.
        if (n > 1) point = 0.5f * (wm.points[0] + wm.points[1]);
        b2Vec2 normal = wm.normal;
        b2Vec2 rel;
        if (const b2Vec2* pre = preSolveVel_.find(reinterpret_cast<std::uintptr_t>(ct))) rel = *pre;
        else rel = ct->GetFixtureA()->GetBody()->GetLinearVelocity() - ct->GetFixtureB()->GetBody()->GetLinearVelocity();
        // The pair keeps the order in which it was first made, while Box2D may list the same two
        // the other way round in a later contact. Normal and velocity are turned to fit the pair.
        if (p->a != a) {
            normal = -normal;
            rel = -rel;
        }
        p->point = point;
        p->normal = normal;
        p->relVel = rel;
        p->seen = step_;
    }
    for (std::size_t i = 0; i < solids_.pairs.size();) {
        Pair& p = solids_.pairs[i];
        // Pairs stamped with this step's number were in the contact list just walked. The others
        // have parted: they get an exit if they were touching and then leave the table.
        if (p.seen == step_) {
            if (!p.touching) {
                p.touching = true;
                ++stats_.collisionEnters;
                enters_.push_back(eventOf(p, Kind::Collision, Phase::Enter));
            } else if (stayHeard(p)) {
                stays_.push_back(eventOf(p, Kind::Collision, Phase::Stay));
            }
            ++i;
        } else {
            if (p.touching) exits_.push_back(eventOf(p, Kind::Collision, Phase::Exit));
            solids_.removeAt(i);
        }
    }
}

// The next step sweeps from here.
void PhysicsSystem::finishStep() {
    // Runs before deliver, so what hooks move or change is marked for the next step and not wiped
    // here. Colliders that did not move can be skipped, since syncCollider sets moved_ whenever it
    // sets requery_.
    for (auto* c : colliders_) {
        if (!c || !c->moved_) continue;
        c->geo_->xfPrev_ = c->geo_->xf_;
        c->anglePrev_ = c->angle_;
        c->geo_->swept_ = c->geo_->aabb_;
        c->moved_ = false;
        c->requery_ = false;
    }
}

bool PhysicsSystem::alive(const Event& e, bool sideA) const {
    // A held event keeps its colliders alive itself, so it is delivered though they have left
    // their slots.
    if (e.hold >= 0) return true;
    int slot = sideA ? e.slotA : e.slotB;
    std::uint32_t reg = sideA ? e.regA : e.regB;
    return slot >= 0 && std::size_t(slot) < slotReg_.size() && slotReg_[slot] == reg;
}

bool PhysicsSystem::deliverSide(const Event& e, bool sideA) {
    Collider* self = sideA ? e.a : e.b;
    Collider* other = sideA ? e.b : e.a;
    Object* receivers[2] = {&self->object(), nullptr};
    if (e.hold >= 0) {
        const Hold& h = holds_[e.hold];
        receivers[1] = (sideA ? h.bodyObjA : h.bodyObjB).get();
    } else if (self->body_ && &self->body_->object() != receivers[0]) {
        receivers[1] = &self->body_->object();
    }
    Collision col;
    if (e.kind == Kind::Collision) {
        col.collider = other;
        col.rigidBody = other->sys_ ? other->body_ : nullptr;
        b2Vec2 rel = sideA ? e.relVel : -e.relVel;
        // The stored normal points from a to b. Side a therefore gets it negated and side b as it
        // is, so that each sees it pointing from the other collider towards itself.
        b2Vec2 n = sideA ? -e.normal : e.normal;  // towards this side
        col.relativeVelocity = {rel.x, rel.y, 0};
        col.point = {e.point.x, e.point.y, 0};
        col.normal = {n.x, n.y, 0};
    }
    // Indexed by the phase's numeric value, so the columns must keep the order of Phase's
    // enumerators: exit, enter, stay.
    static constexpr Component::Quiet kHooks[2][3] = {
        {Component::QuietTriggerExit, Component::QuietTriggerEnter, Component::QuietTriggerStay},
        {Component::QuietCollisionExit, Component::QuietCollisionEnter, Component::QuietCollisionStay}};
    const Component::Quiet hook = kHooks[e.kind == Kind::Trigger ? 0 : 1][int(e.phase)];
    bool heard = false;
    for (Object* r : receivers) {
        if (!r) continue;
        // Goes by index and asks for the size each time, because a hook may add components and so
        // move the vector. Activity is checked again before each call, as the previous hook may
        // have switched the object off.
        for (std::size_t k = 0; k < r->components().size(); ++k) {
            if (!r->activeInHierarchy()) break;
            Component* comp = r->components()[k].get();
            if (comp->isDestroyed() || comp->quiet(hook)) continue;
            heard = true;
            if (e.kind == Kind::Trigger) {
                switch (e.phase) {
                    case Phase::Enter: comp->onTriggerEnter(*other); break;
                    case Phase::Stay: comp->onTriggerStay(*other); break;
                    case Phase::Exit: comp->onTriggerExit(*other); break;
                }
            } else {
                switch (e.phase) {
                    case Phase::Enter: comp->onCollisionEnter(col); break;
                    case Phase::Stay: comp->onCollisionStay(col); break;
                    case Phase::Exit: comp->onCollisionExit(col); break;
                }
            }
            // A hook that took either collider out of physics ends this contact's delivery.
            if (!live(e)) return true;
        }
    }
    // A default hook marks itself quiet when called: heard only if one is left that is not.
    if (heard)
        for (Object* r : receivers)
            if (r)
                for (auto& comp : r->components())
                    if (!comp->isDestroyed() && !comp->quiet(hook)) return true;
    return false;
}

void PhysicsSystem::deliver() {
    // Every event names colliders that were registered when the step made it (or holds what
    // left), so only a hook that took a collider out makes the check worth doing.
    deliverRemovals_ = removals_;
    for (const std::vector<Event>* list : {&exits_, &enters_, &stays_})
        for (std::size_t i = 0; i < list->size(); ++i) {
            // The reference stays good during the hooks: a collider removed by one queues its exit
            // in pendingExits_, not in the lists walked here.
            const Event& e = (*list)[i];
            if (!live(e)) continue;
            bool heard = deliverSide(e, true);
            if (!live(e)) continue;
            heard = deliverSide(e, false) || heard;
            if (heard || e.phase != Phase::Stay || !live(e)) continue;
            PairTable& table = e.kind == Kind::Trigger ? triggers_ : solids_;
            // Looked up by key, because hooks may have removed or reordered pairs since the event
            // was made. Only a stay that neither side heard gets this far.
            if (Pair* p = table.find(e.key)) {
                p->quietStayMade = world_.componentsMade();
                p->quietStayBodies = bodyEpoch_;
            }
        }
    exits_.clear();
    enters_.clear();
    stays_.clear();
    holds_.clear();
}

// ---- the step

void PhysicsSystem::fixedStep(World&, float dt) {
    // The step number must advance before updateSolids runs, as it stamps the pairs seen in this
    // step.
    ++step_;
    ++stats_.steps;
    preSolveVel_.clear();
    // Comes before prepareBodies, so that bodies have their fixtures, and their b2Body where one
    // is needed, when velocities and mass are applied.
    syncAll();
    prepareBodies(dt);
    if (simulated_ > 0) {
        b2world_->Step(dt, 8, 3);
        readBackBodies();
    } else if (broadPhaseQueued_) {
        // Nothing to simulate, but the colliders moved by hand have queued their moves in Box2D's
        // broad phase, which only a step takes in: a step of no time takes them in (and grows no
        // contact, as no body is dynamic) so that the queue does not grow for ever.
        b2world_->Step(0.f, 1, 1);
    }
    broadPhaseQueued_ = false;
    // Bodies moved their objects, and so their colliders; nothing else ran since the sync above.
    syncMoved();
    // Exits of colliders that left since the last step come first.
    exits_.swap(pendingExits_);
    pendingExits_.clear();
    // Swapped together with the exits above, since each exit names its hold by index.
    holds_.swap(pendingHolds_);
    pendingHolds_.clear();
    findCandidates();
    updateTriggers();
    updateSolids();
    finishStep();
    deliver();
}

// ---- queries

namespace {
bool accepts(const Collider& c, const QueryFilter& f, bool trigger) {
    if (trigger ? !f.hitTriggers : !f.hitSolids) return false;
    if (f.ignore && &c.object() == f.ignore) return false;
    return !f.accept || f.accept(c);
}
}  // namespace

std::vector<RaycastHit> PhysicsSystem::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter) {
    std::vector<RaycastHit> hits;
    Vec2 d = direction.xy();
    float len = d.length();
    // Written as negated comparisons so that NaN is refused along with zero and negative values.
    if (!(len > 0) || !(maxDistance > 0) || !finite(origin.x) || !finite(origin.y)) return hits;
    if (!finite(maxDistance)) maxDistance = 1e6f;
    syncAll();
    d = d / len;
    b2Vec2 p1(origin.x, origin.y), t(d.x * maxDistance, d.y * maxDistance);
    b2Vec2 pointVert(0, 0);
    b2DistanceProxy point, castPoint;
    point.m_vertices = castPoint.m_vertices = &pointVert;
    point.m_count = castPoint.m_count = 1;
    point.m_radius = 0;
    // Box2D's shape cast assumes a rounding on both shapes, so the cast point carries kSkin, while
    // the test for starting inside uses a true point of radius 0.
    castPoint.m_radius = kSkin;
    b2Transform from(p1, b2Rot(0));
    struct Cast {
        PhysicsSystem* sys;
        const QueryFilter* filter;
        std::vector<RaycastHit>* hits;
        const b2DistanceProxy *point, *castPoint;
        b2Transform from;
        b2Vec2 t;
        float maxDistance;
        float RayCastCallback(const b2RayCastInput&, int32 id) {
            auto* c = static_cast<Collider*>(sys->tree_->GetUserData(id));
            // Returning -1 tells the tree to pass over this proxy without shortening the ray, so
            // colliders behind it are found too.
            if (!accepts(*c, *filter, c->builtShape_.trigger)) return -1;
            if (overlapping(c->geo_->proxyShape_, c->geo_->xf_, *point, from)) return -1;  // starts inside
            b2ShapeCastInput in;
            in.proxyA = c->geo_->proxyShape_;
            in.proxyB = *castPoint;
            in.transformA = c->geo_->xf_;
            in.transformB = from;
            in.translationB = t;
            b2ShapeCastOutput out;
            if (!b2ShapeCast(&out, &in)) return -1;
            RaycastHit h;
            h.collider = c;
            h.point = {out.point.x, out.point.y, 0};
            h.normal = {out.normal.x, out.normal.y, 0};
            // lambda is the fraction of the full translation: 0.25 on a ray of 20 is a distance of
            // 5.
            h.distance = out.lambda * maxDistance;
            hits->push_back(h);
            return -1;
        }
    } cast{this, &filter, &hits, &point, &castPoint, from, t, maxDistance};
    b2RayCastInput in;
    in.p1 = p1;
    in.p2 = p1 + t;
    in.maxFraction = 1;
    tree_->RayCast(&cast, in);
    // Equal distances are ordered by uid, so the result does not depend on how the tree happens to
    // be arranged.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.collider->uid_ < b.collider->uid_;
    });
    for (auto& h : hits) h.point.z = origin.z;
    return hits;
}

bool PhysicsSystem::raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit, const QueryFilter& filter) {
    auto hits = raycastAll(origin, direction, maxDistance, filter);
    if (hits.empty()) return false;
    // The first hit is the nearest, as the list is sorted. On a miss the caller's hit is left as
    // it was.
    if (hit) *hit = hits.front();
    return true;
}

std::vector<Collider*> PhysicsSystem::overlapCircle(Vec3 centre, float radius, const QueryFilter& filter) {
    std::vector<Collider*> out;
    overlapCircle(centre, radius, out, filter);
    return out;
}

void PhysicsSystem::overlapCircle(Vec3 centre, float radius, std::vector<Collider*>& out, const QueryFilter& filter) {
    // Emptied before the checks, so a bad centre or radius leaves an empty list and not old
    // results. A radius of 0 is allowed and tests a point.
    out.clear();
    if (!finite(centre.x) || !finite(centre.y) || !finite(radius) || radius < 0) return;
    syncAll();
    b2Vec2 c0(centre.x, centre.y);
    b2Vec2 vert(0, 0);
    b2DistanceProxy circle;
    circle.m_vertices = &vert;
    circle.m_count = 1;
    circle.m_radius = radius;
    b2Transform xf(c0, b2Rot(0));
    b2AABB box{c0 - b2Vec2(radius, radius), c0 + b2Vec2(radius, radius)};
    // Borrowed for this call alone: the filter's accept function may run a query of its own, which
    // must not overwrite the ids being walked here.
    auto idLease = idScratch_.lease();
    std::vector<int>& ids = *idLease;
    TreeCollect collect{&ids};
    tree_->Query(&collect, box);
    for (int id : ids) {
        auto* c = static_cast<Collider*>(tree_->GetUserData(id));
        // The tree answers with fattened boxes, so the tight box weeds out near misses before the
        // costlier exact test.
        if (!b2TestOverlap(box, c->geo_->aabb_)) continue;
        if (!accepts(*c, filter, c->builtShape_.trigger)) continue;
        if (overlapping(c->geo_->proxyShape_, c->geo_->xf_, circle, xf)) out.push_back(c);
    }
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->uid_ < b->uid_; });
}

}  // namespace eng
