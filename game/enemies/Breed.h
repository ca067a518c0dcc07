#pragma once
// Object pools. Shots and effects that show up many times a level are copied from a template
// once and then handed out and taken back by switching them on and off. Every pool is
// registered by name in Breed, which lives as long as the game, so pools (and their copies)
// outlive the scene that made them.
//
// Pooled objects hear about it by message: "OnSpawn" (argument: the pool, as a
// std::shared_ptr<BreedPool>) once they are placed and active, "OnUnspawn" (no argument) just
// before they are switched off. A behaviour answers by registering the method:
//
//     void OnSpawn(std::shared_ptr<BreedPool> pmp) { pool = pmp; ... }
//     ENG_REGISTER(MyShot, ENG_METHOD(MyShot, OnSpawn), ENG_METHOD(MyShot, OnUnspawn))
//
// and later returns itself with pool->Unspawn(&object()). Objects without such methods are
// pooled just the same.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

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

class BreedPool : public std::enable_shared_from_this<BreedPool> {
public:
    // A pool of copies of `obj`. Pools are made by Breed::Create (or at least held by a
    // std::shared_ptr): "OnSpawn" hands the pool out as one.
    BreedPool(std::string name, eng::ObjectRef obj);
    ~BreedPool();
    BreedPool(const BreedPool&) = delete;
    BreedPool& operator=(const BreedPool&) = delete;

    // The most recently returned spare copy, or a new copy of the template when there is none,
    // placed, switched on and sent "OnSpawn". Null only when there is neither a spare copy nor
    // a template left to copy.
    eng::Object* Spawn(eng::Vec3 position, eng::Vec3 rotation = {});
    // Takes a copy back: onto the spare stack, "OnUnspawn", switched off. A copy that is already
    // spare is left alone (no second message).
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

    // What "OnSpawn" carries, and the live pool it names (null when it is gone).
    std::uint64_t id() const { return id_; }
    static std::shared_ptr<BreedPool> byId(std::uint64_t id);

private:
    eng::Object* makeCopy(eng::Vec3 position, eng::Vec3 rotation);

    std::string name;
    eng::ObjectRef obj;       // the template as the scene gave it
    eng::ObjectRef master_;   // our own switched-off copy of it, kept across loads
    std::vector<eng::ObjectRef> available;  // spare copies, the top is the back
    std::vector<eng::ObjectRef> all;        // every copy made, in order
    std::uint64_t id_;
    bool warned_ = false;
};

// The registry of pools. One for the whole run of the game; it serves one world at a time:
// the first pool whose template lives in another world drops every pool of the previous one,
// and destroying the world it serves empties it (so pools never outlive their world; tests
// build many worlds in one process).
class Breed {
public:
    static Breed& Instance();

    // Always a new pool, appended to the registry, even when the name is taken.
    std::shared_ptr<BreedPool> Create(std::string name, eng::ObjectRef obj);
    // The first pool registered under exactly this name; null when there is none.
    std::shared_ptr<BreedPool> Get(std::string_view name) const;
    // Clear the pools of one name (or all pools) and drop them. The game itself never does.
    void Remove(std::string_view name);
    void RemoveAll();

    // The world the registry serves; null before the first pool with a template.
    eng::World* world() const { return world_; }

private:
    friend class BreedSystem;
    Breed() = default;
    void follow(eng::World& world);
    void worldGone(eng::World& world);

    std::vector<std::shared_ptr<BreedPool>> pools;
    eng::World* world_ = nullptr;
};

// The registry's part in a world: it keeps the pools' own copies of their templates (under one
// switched-off object kept across loads) and tells the registry when the world goes.
class BreedSystem : public eng::System {
public:
    explicit BreedSystem(eng::World& world) : world_(world) {}
    ~BreedSystem() override;
    // A switched-off copy of `t` that survives scene loads, named like `t`.
    eng::Object* keepTemplate(const eng::Object& t);

private:
    eng::World& world_;
    eng::ObjectRef holder_;
};

}  // namespace nuko

// "OnSpawn" carries the pool by its id; a receiver takes it as std::shared_ptr<BreedPool>.
namespace nlohmann {
template <>
struct adl_serializer<std::shared_ptr<nuko::BreedPool>> {
    static void to_json(json& j, const std::shared_ptr<nuko::BreedPool>& p) { j = p ? json(p->id()) : json(); }
    static void from_json(const json& j, std::shared_ptr<nuko::BreedPool>& p) {
        p = j.is_number_integer() ? nuko::BreedPool::byId(j.get<std::uint64_t>()) : nullptr;
    }
};
}  // namespace nlohmann
