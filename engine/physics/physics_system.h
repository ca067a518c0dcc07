#pragma once
// The physics system: one Box2D world for what must be solved (bodies with solid colliders
// and what they bump into), and one Box2D dynamic tree holding every collider, for trigger
// contacts, queries and the character controller's sweeps. Each fixed step:
//   1. bodies take their velocities; bodies with only triggers are moved directly;
//   2. the Box2D world steps (only when a simulated body exists);
//   3. every collider follows its object; each one that moved is swept through the tree from
//      where it was at the last step, so a fast trigger still meets what it passed;
//   4. contacts are compared with the last step's and the hooks are delivered: exits, then
//      enters, then stays (trigger and solid alike), after Box2D is done.
// The rules are written down in docs/physics.md.

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Only Box2D's small vector header: the world and the query tree are kept by pointer, so
// behaviours that run queries do not parse the rest of Box2D.
#include <box2d/b2_math.h>

#include "engine/core/world.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"

class b2World;
class b2DynamicTree;

namespace eng {

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point;
    Vec3 normal;  // the surface normal at the point
    float distance = 0;
    Object& object() const { return collider->object(); }
};

// Which colliders a query sees. Colliders that contain a ray's start are never hit.
struct QueryFilter {
    bool hitTriggers = true;
    bool hitSolids = true;
    const Object* ignore = nullptr;  // colliders on this object are skipped
    std::function<bool(const Collider&)> accept;  // when set, only colliders it accepts
};

class PhysicsSystem : public System {
public:
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;

    void fixedStep(World& world, float dt) override;

    Vec3 gravity() const { return gravity_; }
    void setGravity(Vec3 g);
    // A change of pose longer than this between two steps, made by moving a transform, is a
    // placement rather than a motion and is not swept. Motion from velocities is always swept.
    float teleportDistance() const { return teleportDistance_; }
    void setTeleportDistance(float d) { teleportDistance_ = d; }

    // The two colliders stop touching (no contacts, no pushing, the controller passes), for as
    // long as both live: the pair goes when either is destroyed.
    void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    bool isIgnoringCollision(const Collider& a, const Collider& b) const;
    // Ignored pairs kept now.
    std::size_t ignoredPairCount() const { return ignored_.size(); }

    // The first collider along the ray (direction need not be unit length).
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, RaycastHit* hit = nullptr, const QueryFilter& filter = {});
    // Every collider along the ray, nearest first.
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance, const QueryFilter& filter = {});
    // Every collider overlapping (or touching) the circle, in the order they were created.
    std::vector<Collider*> overlapCircle(Vec3 centre, float radius, const QueryFilter& filter = {});
    // The same into the caller's buffer, emptied first: a query made every step that keeps its
    // buffer allocates nothing.
    void overlapCircle(Vec3 centre, float radius, std::vector<Collider*>& out, const QueryFilter& filter = {});

    struct Stats {
        std::uint64_t steps = 0;
        std::uint64_t triggerEnters = 0;    // pairs that started touching
        std::uint64_t collisionEnters = 0;
        std::uint64_t controllerHits = 0;
        std::uint64_t sweptContacts = 0;    // enters found only by sweeping
        std::uint64_t colliderSyncs = 0;    // colliders looked at again before a step or query
        std::size_t colliders = 0;
        std::size_t simulatedBodies = 0;
        std::size_t touchingPairs = 0;
    };
    Stats stats() const;

    // ---- used by the physics components
    void addCollider(Collider& c);
    void removeCollider(Collider& c, bool deliverExits);
    // A collider dies: the pairs it ignores go with it.
    void forgetIgnores(Collider& c);
    void addBody(RigidBody& b);
    void removeBody(RigidBody& b, bool deliverExits);
    // Brings every collider up to date with its object (pose, shape, body), without stepping.
    // Only colliders whose object (or an ancestor) moved, whose body may have changed or whose
    // shape fields differ from what was built are looked at again.
    void syncAll();
    std::uint8_t moveController(CharacterController& cc, Vec3 displacement);

private:
    struct Pair {
        Collider* a = nullptr;
        Collider* b = nullptr;
        std::uint64_t key = 0;
        std::uint32_t seen = 0;      // solid pairs: the step Box2D last reported it touching
        bool touching = false;       // an enter went out and no exit yet
        bool endOverlap = false;     // trigger pairs: overlapping where both were at the last test
        bool tested = false;         // trigger pairs: been through the narrow phase
        b2Vec2 relP{0, 0};           // trigger pairs: b's position relative to a's at that test
        float relA = 0;
        std::uint32_t genA = 0, genB = 0;  // trigger pairs: the shapes of that test
        b2Vec2 point{0, 0}, normal{0, 0};  // solid pairs; the normal from a to b
        b2Vec2 relVel{0, 0};               // solid pairs: a's velocity minus b's
        // A stay that no component of either side listens to (all their stay hooks are the
        // quiet defaults) is not delivered again while no component is added anywhere and no
        // body changes: the world's count of components and the body epoch when that was found.
        std::uint64_t quietStayMade = 0;
        std::uint32_t quietStayBodies = 0;
    };
    // A hash table from 64-bit keys, open addressing with linear probing, in one flat array:
    // inserting and erasing in steady play touch no heap (it grows only past half full, and
    // keeps its size from then on).
    template <class V> class FlatMap {
    public:
        explicit FlatMap(std::size_t expected = 32) { rehash(capacityFor(expected)); }
        std::size_t size() const { return size_; }
        V* find(std::uint64_t key) {
            if (size_ == 0) return nullptr;
            for (std::size_t i = home(key);; i = (i + 1) & mask_) {
                Slot& s = slots_[i];
                if (!s.used) return nullptr;
                if (s.key == key) return &s.value;
            }
        }
        // Adds the key when it is missing; either way, the value held under it.
        V& emplace(std::uint64_t key, const V& value) {
            if (V* v = find(key)) return *v;
            if ((size_ + 1) * 2 > slots_.size()) rehash(slots_.size() * 2);
            std::size_t i = home(key);
            while (slots_[i].used) i = (i + 1) & mask_;
            slots_[i] = {key, value, true};
            ++size_;
            return slots_[i].value;
        }
        void erase(std::uint64_t key) {
            if (size_ == 0) return;
            std::size_t i = home(key);
            for (; slots_[i].key != key || !slots_[i].used; i = (i + 1) & mask_)
                if (!slots_[i].used) return;
            // Close the gap: later entries of the run move back unless it would put them
            // before their home slot.
            for (std::size_t j = (i + 1) & mask_; slots_[j].used; j = (j + 1) & mask_) {
                std::size_t k = home(slots_[j].key);
                bool stays = i <= j ? (i < k && k <= j) : (i < k || k <= j);
                if (stays) continue;
                slots_[i] = slots_[j];
                i = j;
            }
            slots_[i].used = false;
            --size_;
        }
        void clear() {
            if (size_ == 0) return;
            for (auto& s : slots_) s.used = false;
            size_ = 0;
        }

    private:
        struct Slot {
            std::uint64_t key = 0;
            V value{};
            bool used = false;
        };
        static std::size_t capacityFor(std::size_t n) {
            std::size_t c = 16;
            while (c < n * 2) c *= 2;
            return c;
        }
        std::size_t home(std::uint64_t k) const {
            k ^= k >> 30;
            k *= 0xbf58476d1ce4e5b9ULL;
            k ^= k >> 27;
            k *= 0x94d049bb133111ebULL;
            k ^= k >> 31;
            return std::size_t(k) & mask_;
        }
        void rehash(std::size_t capacity) {
            std::vector<Slot> old(capacity);
            old.swap(slots_);
            mask_ = capacity - 1;
            size_ = 0;
            for (auto& s : old)
                if (s.used) emplace(s.key, s.value);
        }
        std::vector<Slot> slots_;
        std::size_t mask_ = 0;
        std::size_t size_ = 0;
    };
    struct PairTable {
        PairTable() { pairs.reserve(128); }
        std::vector<Pair> pairs;
        FlatMap<std::uint32_t> index{128};
        Pair* find(std::uint64_t key);
        Pair& insert(Collider* a, Collider* b, std::uint64_t key);
        void removeAt(std::size_t i);
    };
    enum class Kind : std::uint8_t { Trigger, Collision };
    enum class Phase : std::uint8_t { Exit, Enter, Stay };
    struct Event {
        Kind kind;
        Phase phase;
        Collider* a;
        Collider* b;
        std::uint32_t regA, regB;
        int slotA, slotB;
        b2Vec2 point, normal, relVel;
        int hold;  // index in holds_ for a contact whose collider has left physics, else -1
        std::uint64_t key;  // the pair's
    };
    // Keeps a collider that has left, and its objects, readable until its exit is delivered.
    struct Hold {
        std::shared_ptr<Component> a, b;
        std::shared_ptr<Object> objA, objB, bodyObjA, bodyObjB;
    };
    class Filter;
    class Listener;

    // syncAll without comparing shapes: the colliders of objects that moved, and those waiting.
    void syncMoved();
    void syncCollider(Collider& c);
    void markDirty(Collider& c);
    void markTree(Object& o);
    bool placedFar(const Collider& c) const;
    void buildShape(Collider& c);
    void updateFixture(Collider& c);
    void destroyFixture(Collider& c);
    void attach(Collider& c);
    void detach(Collider& c);
    void ensureBody(RigidBody& rb);
    void destroyBody(RigidBody& rb);
    void applyMass(RigidBody& rb);
    void prepareBodies(float dt);
    void readBackBodies();
    void findCandidates();
    bool testTrigger(Pair& p);
    void updateTriggers();
    void updateSolids();
    void finishStep();
    Event eventOf(const Pair& p, Kind kind, Phase phase) const;
    void deliver();
    // Whether any component heard the hook.
    bool deliverSide(const Event& e, bool sideA);
    bool stayHeard(const Pair& p) const;
    void dropPairs(Collider& c, bool deliverExits);
    bool alive(const Event& e, bool sideA) const;
    // Both sides of an event still registered, checked only once a collider has left since
    // the delivery began.
    bool live(const Event& e) const { return removals_ == deliverRemovals_ || (alive(e, true) && alive(e, false)); }
    bool ignored(const Collider& a, const Collider& b) const;
    bool pairable(const Collider& a, const Collider& b) const;
    void refilter(Collider& c);
    void warnOnce(Collider& c, const std::string& message);

    World& world_;
    std::unique_ptr<b2World> b2world_;
    std::unique_ptr<b2DynamicTree> tree_;
    std::unique_ptr<Filter> filter_;
    std::unique_ptr<Listener> listener_;
    Vec3 gravity_{0, -9.81f, 0};
    float teleportDistance_ = 10.f;
    std::vector<Collider*> colliders_;
    // Registered colliders by object (the first; the rest follow Collider::nextOnObject_).
    FlatMap<Collider*> byObject_{256};
    // Slots of colliders waiting to be brought up to date (Collider::queued_), and the moved
    // objects taken from the world.
    std::vector<int> dirtySlots_;
    std::vector<Object*> movedObjects_;
    std::vector<std::uint32_t> slotReg_;  // registration number per slot (0: empty)
    std::vector<int> freeSlots_;
    std::vector<RigidBody*> bodies_;
    std::uint32_t nextReg_ = 1;
    std::uint32_t removals_ = 0, deliverRemovals_ = 0;  // colliders that left, counted
    std::uint32_t bodyEpoch_ = 1;
    std::uint32_t step_ = 0;
    int simulated_ = 0;  // bodies Box2D simulates
    bool broadPhaseQueued_ = false;  // Box2D's broad phase holds moves that only a step takes in
    PairTable triggers_, solids_;
    FlatMap<char> ignored_{512};  // pair keys (keyOf); the value is unused
    // Who ignores whom, by collider uid, so that a dying collider takes its pairs along. An
    // entry that empties keeps its list's room for the next collider (a shot ignoring its
    // shooter is one in steady play).
    struct IgnoreEntry {
        Collider* collider = nullptr;  // null: free
        std::vector<std::uint32_t> partners;
    };
    std::vector<IgnoreEntry> ignoreEntries_;
    std::vector<std::uint32_t> freeIgnoreEntries_;
    FlatMap<std::uint32_t> ignoreIndex_{256};  // collider uid -> its place in ignoreEntries_
    IgnoreEntry* ignoreEntryOf(std::uint32_t uid);
    void dropIgnoreEntry(std::uint32_t uid);
    void unlinkIgnore(std::uint32_t owner, std::uint32_t partner);
    FlatMap<b2Vec2> preSolveVel_{64};  // by contact address
    std::vector<Event> exits_, enters_, stays_, pendingExits_;
    // Tree hits of a controller move or an overlap query, and the colliders a move has reported:
    // kept buffers, so that neither allocates in steady play.
    ScratchStack<int> idScratch_;
    ScratchStack<const Collider*> reportedScratch_;
    std::vector<Hold> holds_, pendingHolds_;
    std::vector<int> queryIds_;
    bool dying_ = false;
    Stats stats_;
};

}  // namespace eng
