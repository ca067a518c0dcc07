#include "game/shared/Breed.h"

#include <algorithm>
#include <iostream>
#include <unordered_map>

namespace nuko {

namespace {

// The world whose registry took the last pool: what Breed::Instance() shows.
eng::World* lastWorld = nullptr;

void warn(const std::string& message) {
    if (lastWorld) lastWorld->warn(message);
    else std::cerr << "nuko: " << message << "\n";
}

bool exists(const eng::Object* o) { return o && !o->isDestroyed(); }

}  // namespace

// ---- BreedPool

BreedPool::BreedPool(std::string name, eng::ObjectRef obj) : name(std::move(name)), obj(obj) {}

template <class F>
void BreedPool::tellPooled(eng::Object& go, F&& tell) {
    if (!go.activeInHierarchy()) return;
    // By index, each behaviour held while it answers: an answer may add or remove behaviours.
    for (std::size_t i = 0; i < go.components().size(); ++i) {
        std::shared_ptr<eng::Component> c = go.components()[i];
        if (c->isDestroyed()) continue;
        if (auto* role = dynamic_cast<Pooled*>(c.get())) tell(*role);
    }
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
    std::shared_ptr<BreedPool> self = weak_from_this().lock();
    tellPooled(*go, [&](Pooled& p) { p.OnSpawn(self); });
    return go;
}

void BreedPool::Unspawn(eng::Object* go) {
    if (!exists(go)) return;
    for (auto& spare : available)
        if (spare.get() == go) return;
    available.emplace_back(go);
    tellPooled(*go, [](Pooled& p) { p.OnUnspawn(); });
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

Breed& Breed::Instance(eng::World& world) { return world.system<BreedSystem>().registry(); }

Breed& Breed::Instance() {
    if (lastWorld) return Instance(*lastWorld);
    // Never torn down, so nothing at exit outlives it; it stays empty (Create goes to a world).
    static Breed* none = new Breed(nullptr);
    return *none;
}

std::shared_ptr<BreedPool> Breed::Create(std::string name, eng::ObjectRef obj) {
    eng::Object* t = obj.get();
    if (!t) warn("pool \"" + name + "\" is made without a template");
    Breed& home = t ? Instance(t->world()) : *this;
    if (!home.world_) return std::make_shared<BreedPool>(std::move(name), obj);  // in no registry
    lastWorld = home.world_;
    return home.add(std::make_shared<BreedPool>(std::move(name), obj));
}

std::shared_ptr<BreedPool> Breed::add(std::shared_ptr<BreedPool> pool) {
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

BreedSystem::~BreedSystem() {
    registry_.RemoveAll();
    if (lastWorld == &world_) lastWorld = nullptr;
}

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
