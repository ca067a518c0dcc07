#include "game/enemies/Breed.h"

#include <algorithm>
#include <iostream>
#include <unordered_map>

namespace nuko {

namespace {

// Every pool alive, by id, so that "OnSpawn" can carry a pool as a number. Never destroyed, like
// the registry, so that pools freed at exit still find it.
std::unordered_map<std::uint64_t, BreedPool*>& livePools() {
    static auto* pools = new std::unordered_map<std::uint64_t, BreedPool*>();
    return *pools;
}

std::uint64_t nextPoolId = 1;

void warn(const std::string& message) {
    if (eng::World* w = Breed::Instance().world()) w->warn(message);
    else std::cerr << "nuko: " << message << "\n";
}

bool exists(const eng::Object* o) { return o && !o->isDestroyed(); }

}  // namespace

// ---- BreedPool

BreedPool::BreedPool(std::string name, eng::ObjectRef obj) : name(std::move(name)), obj(obj), id_(nextPoolId++) {
    livePools().emplace(id_, this);
}

BreedPool::~BreedPool() { livePools().erase(id_); }

std::shared_ptr<BreedPool> BreedPool::byId(std::uint64_t id) {
    auto it = livePools().find(id);
    return it == livePools().end() ? nullptr : it->second->weak_from_this().lock();
}

eng::Object* BreedPool::GetObject() const {
    eng::Object* t = obj.get();
    return exists(t) ? t : master_.get();
}

eng::Object* BreedPool::makeCopy(eng::Vec3 position, eng::Vec3 rotation) {
    // The first copy also makes the pool's own copy of the template: the template belongs to
    // its scene, the pool does not, and later scenes still need to grow it.
    eng::Object* source = master_.get();
    if (!source) {
        eng::Object* t = obj.get();
        if (!exists(t)) {
            if (!warned_) warn("pool \"" + name + "\" has no spare copy and no template to copy; nothing spawned");
            warned_ = true;
            return nullptr;
        }
        master_ = t->world().system<BreedSystem>().keepTemplate(*t);
        source = master_.get();
        if (!source) return nullptr;  // the engine said why
    }
    eng::World& world = source->world();
    eng::Object* go = world.clone(*source, position, rotation);
    if (!go) return nullptr;
    world.keepAcrossLoads(go);
    return go;
}

eng::Object* BreedPool::Spawn(eng::Vec3 position, eng::Vec3 rotation) {
    eng::Object* go = nullptr;
    // Copies that someone destroyed (or that went with their world) are dropped on the way.
    while (!go && !available.empty()) {
        eng::Object* top = available.back().get();
        available.pop_back();
        if (exists(top)) go = top;
    }
    if (go) {
        go->setPosition(position);
        go->setEulerAngles(rotation);
    } else {
        go = makeCopy(position, rotation);
        if (!go) return nullptr;
        all.emplace_back(go);
    }
    go->setActive(true);
    go->sendMessage("OnSpawn", eng::Json(id_));
    return go;
}

void BreedPool::Unspawn(eng::Object* go) {
    if (!exists(go)) return;
    for (auto& spare : available)
        if (spare.get() == go) return;
    available.emplace_back(go);
    go->sendMessage("OnUnspawn");
    go->setActive(false);
}

void BreedPool::Preload(int count) {
    if (count <= 0) return;
    std::vector<eng::ObjectRef> spawned;
    spawned.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        eng::Object* go = Spawn({}, {});
        if (!go) break;
        spawned.emplace_back(go);
    }
    for (auto& r : spawned) Unspawn(r.get());
}

void BreedPool::UnspawnAll() {
    // By index: a message may spawn (the list grows) or clear the pool (it shrinks).
    for (std::size_t i = 0, n = all.size(); i < n && i < all.size(); ++i) {
        eng::Object* go = all[i].get();
        if (exists(go) && go->activeSelf()) Unspawn(go);
    }
}

void BreedPool::Clear() {
    UnspawnAll();
    available.clear();
    all.clear();
}

// ---- Breed

Breed& Breed::Instance() {
    // Lives until the process ends and is never torn down, so nothing at exit outlives it.
    static Breed* instance = new Breed();
    return *instance;
}

void Breed::follow(eng::World& world) {
    if (world_ == &world) return;
    world.system<BreedSystem>();  // tells us when this world goes
    if (world_) RemoveAll();
    world_ = &world;
}

void Breed::worldGone(eng::World& world) {
    if (world_ != &world) return;
    RemoveAll();
    world_ = nullptr;
}

std::shared_ptr<BreedPool> Breed::Create(std::string name, eng::ObjectRef obj) {
    if (eng::Object* t = obj.get()) follow(t->world());
    else warn("pool \"" + name + "\" is made without a template");
    // A later pool of a taken name that nobody else holds and that never made a copy can never
    // be reached again (Get gives the first of a name) and holds nothing: it goes, so that a
    // registry fed by every scene load stays its size.
    std::vector<std::shared_ptr<BreedPool>> kept;
    kept.reserve(pools.size() + 1);
    for (auto& p : pools) {
        const bool shadowed = std::any_of(kept.begin(), kept.end(),
                                          [&](const std::shared_ptr<BreedPool>& k) { return k->GetName() == p->GetName(); });
        if (shadowed && p.use_count() == 1 && p->GetActiveCount() == 0 && p->GetAvailableCount() == 0) continue;
        kept.push_back(std::move(p));
    }
    pools = std::move(kept);
    auto pool = std::make_shared<BreedPool>(std::move(name), obj);
    pools.push_back(pool);
    return pool;
}

std::shared_ptr<BreedPool> Breed::Get(std::string_view name) const {
    for (auto& p : pools)
        if (p->GetName() == name) return p;
    return nullptr;
}

void Breed::Remove(std::string_view name) {
    auto snapshot = pools;
    for (auto& p : snapshot)
        if (p->GetName() == name) p->Clear();
    std::erase_if(pools, [&](const std::shared_ptr<BreedPool>& p) { return p->GetName() == name; });
}

void Breed::RemoveAll() {
    auto snapshot = pools;
    for (auto& p : snapshot) p->Clear();
    pools.clear();
}

// ---- BreedSystem

BreedSystem::~BreedSystem() { Breed::Instance().worldGone(world_); }

eng::Object* BreedSystem::keepTemplate(const eng::Object& t) {
    eng::Object* holder = holder_.get();
    if (!holder) {
        holder = world_.createObject("Breed");
        holder->setActive(false);
        world_.keepAcrossLoads(holder);
        holder_ = holder;
    }
    // Under a switched-off parent the copy runs no hooks.
    eng::Object* master = world_.clone(t, {}, {}, holder);
    if (master) master->setName(t.name());
    return master;
}

}  // namespace nuko
