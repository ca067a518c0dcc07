#pragma once
// Object pools. Shots and effects that show up many times a level are copied from a template
// once and then handed out and taken back by switching them on and off. Every pool is
// registered by name in its world's Breed, which lives as long as the world, so pools (and
// their copies) outlive the scene that made them.
//
// Pooled objects hear about it through their role, Pooled: OnSpawn (with the pool) once they
// are placed and active, OnUnspawn just before they are switched off. A behaviour answers by
// taking the role:
//
//     class MyShot : public eng::Component, public Pooled {
//         void OnSpawn(std::shared_ptr<BreedPool> pmp) override { pool = pmp; ... }
//     };
//
// and later returns itself with pool->Unspawn(&object()). Objects without the role are pooled
// just the same.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/refs.h"
#include "engine/core/world.h"

namespace nuko {

// The pools the game registers.
struct PoolNames {
    static constexpr std::string_view ExplosionEnemigo = "ExplosionEnemigo";
    static constexpr std::string_view ExplosionRobot = "ExplosionRobot";
    static constexpr std::string_view ExplosionMeteorito = "ExplosionMeteorito";
    static constexpr std::string_view ExplosionDiamante = "ExplosionDiamante";
    static constexpr std::string_view ExplosionStardust = "ExplosionStardust";
    static constexpr std::string_view BalasNuko = "BalasNuko";
    static constexpr std::string_view BalaMetralleta = "BalaMetralleta";
    static constexpr std::string_view BalaMiniMetralleta = "BalaMiniMetralleta";
    static constexpr std::string_view BalaLanzallamas = "BalaLanzallamas";
};

class BreedPool;

// The role of a behaviour on a pooled object.
class Pooled {
public:
    // The pool handed the object out: placed and switched on. `pool` is the one to return to.
    virtual void OnSpawn(std::shared_ptr<BreedPool> pool) = 0;
    // Back on the pool's spare stack, about to be switched off.
    virtual void OnUnspawn() {}

protected:
    ~Pooled() = default;
};

class BreedPool : public std::enable_shared_from_this<BreedPool> {
public:
    // A pool of copies of `obj`. Pools are made by Breed::Create (or at least held by a
    // std::shared_ptr): OnSpawn hands the pool out as one.
    BreedPool(std::string name, eng::ObjectRef obj);
    BreedPool(const BreedPool&) = delete;
    BreedPool& operator=(const BreedPool&) = delete;

    // The most recently returned spare copy, or a new copy of the template when there is none,
    // placed, switched on and told OnSpawn. Null only when there is neither a spare copy nor
    // a template left to copy.
    eng::Object* Spawn(eng::Vec3 position, eng::Vec3 rotation = {});
    // Takes a copy back: onto the spare stack, OnUnspawn, switched off. A copy that is already
    // spare is left alone (no second OnUnspawn).
    void Unspawn(eng::Object* go);
    // Makes sure at least `count` copies exist, all spare; spare copies are reused first.
    void Preload(int count);
    // Takes back every copy that still exists and is switched on by itself, in creation order.
    void UnspawnAll();
    // UnspawnAll, then forgets every copy (they stay in the world, switched off).
    void Clear();

    int GetActiveCount() const { return int(all.size() - available.size()); }
    int GetAvailableCount() const { return int(available.size()); }
    // What gets copied: the template while it exists; once its scene is gone, the pool's own
    // copy of it.
    eng::Object* GetObject() const;
    const std::string& GetName() const { return name; }

private:
    eng::Object* makeCopy(eng::Vec3 position, eng::Vec3 rotation);
    // Tells each behaviour of `go` that takes the role (none of them allocates).
    template <class F> static void tellPooled(eng::Object& go, F&& tell);

    std::string name;
    eng::ObjectRef obj;       // the template as the scene gave it
    eng::ObjectRef master_;   // our own switched-off copy of it, kept across loads
    std::vector<eng::ObjectRef> available;  // spare copies, the top is the back
    std::vector<eng::ObjectRef> all;        // every copy made, in order
    bool warned_ = false;
};

// The registry of pools: one per world, kept by the world's BreedSystem, so it lives from its
// first use until the world goes, and destroying a world empties its registry (pools never
// outlive their world; tests build many worlds in one process).
class Breed {
public:
    // The registry of the world. Behaviours ask for their own: Breed::Instance(world()).
    static Breed& Instance(eng::World& world);
    // The registry of the world that registered a pool last (empty while there is none, or
    // once that world is gone): the one-registry view, for tools and tests with one world.
    static Breed& Instance();

    // Always a new pool, appended to the registry of its template's world (this one when
    // there is no template), even when the name is taken.
    std::shared_ptr<BreedPool> Create(std::string name, eng::ObjectRef obj);
    // The first pool registered under exactly this name; null when there is none.
    std::shared_ptr<BreedPool> Get(std::string_view name) const;
    // Clear the pools of one name (or all pools) and drop them. The game itself never does.
    void Remove(std::string_view name);
    void RemoveAll();

    // The world the registry belongs to; null for the empty stand-in of Instance().
    eng::World* world() const { return world_; }

private:
    friend class BreedSystem;
    explicit Breed(eng::World* world) : world_(world) {}
    std::shared_ptr<BreedPool> add(std::shared_ptr<BreedPool> pool);

    std::vector<std::shared_ptr<BreedPool>> pools;
    eng::World* world_ = nullptr;
};

// The registry's home in a world: it holds the world's Breed and keeps the pools' own copies of
// their templates (under one switched-off object kept across loads).
class BreedSystem : public eng::System {
public:
    explicit BreedSystem(eng::World& world) : world_(world), registry_(&world) {}
    ~BreedSystem() override;
    Breed& registry() { return registry_; }
    // A switched-off copy of `t` that survives scene loads, named like `t`.
    eng::Object* keepTemplate(const eng::Object& t);

private:
    eng::World& world_;
    Breed registry_;
    eng::ObjectRef holder_;
};

}  // namespace nuko
