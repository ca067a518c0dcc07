#include "engine/core/world.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>

#include "engine/assets/scene_loader.h"
#include "engine/core/data_paths.h"

namespace eng {

struct World::RoutineEntry {
    std::uint64_t id = 0;
    Component* owner = nullptr;
    std::string name;
    std::vector<Routine::Handle> stack;  // the running routine and the ones it awaits
    std::uint64_t suspendFrame = 0;
    double deadline = 0;
    bool dead = false;
    bool running = false;
    ~RoutineEntry() {
        for (auto h : stack) h.destroy();
    }
};

struct World::TimerEntry {
    Component* owner = nullptr;
    std::string method;
    double next = 0;
    double period = -1;  // < 0: once
    std::uint64_t startFrame = 0;
    bool dead = false;
};

std::string World::defaultContentRoot() { return eng::contentRoot(); }

World::World(std::string contentRoot, std::uint64_t seed)
    : contentRoot_(std::move(contentRoot)), assets_(std::make_unique<AssetLibrary>(contentRoot_)), seed_(seed),
      random_(seed) {
    moved_.reserve(64);
}

struct World::Spares {
    std::shared_ptr<const TemplateData> templ;  // null for the copies of a live original
    const void* key = nullptr;                  // the template's data, or the original
    // The model: the template built once, given its fields and never woken, out of the world
    // (in no index, under no id of the world's list), in preorder. Empty when the template
    // does not build or its copies cannot be made again (`reusable` false).
    std::vector<std::shared_ptr<Object>> model;
    bool reusable = false;
    // Destroyed copies, each model.size() entries of the world's object list taken out whole, in
    // preorder, one copy after the other.
    std::vector<std::map<std::uint64_t, std::shared_ptr<Object>>::node_type> nodes;
    // Copies of a live original: the original (the model is its subtree, filled only while a
    // copy is made or kept, so that nothing here keeps it alive), the make-up its kept copies
    // have, and the root's name ("<original>(Clone)").
    std::weak_ptr<Object> original;
    std::uint64_t originalId = 0;
    std::size_t objects = 0;
    std::uint64_t makeUp = 0;
    bool checked = false;  // its references were counted against a fresh copy's
    std::string rootName;
    std::size_t count() const {
        const std::size_t n = templ ? model.size() : objects;
        return n == 0 ? 0 : nodes.size() / n;
    }
};

World::~World() {
    // Tear down without hooks: routines first (they hold component pointers), then objects.
    routines_.clear();
    spareRoutines_.clear();
    timers_.clear();
    for (auto& [t, sp] : spares_) {
        for (auto& n : sp->nodes)
            for (auto& c : n.mapped()->components_) c->destroyed_ = true;
        for (auto& m : sp->model)
            for (auto& c : m->components_) c->destroyed_ = true;
    }
    spares_.clear();
    for (auto& [id, o] : objects_)
        for (auto& c : o->components_) c->destroyed_ = true;
    for (Object* o : moved_) o->movedQueued_ = false;
    moved_.clear();
    objects_.clear();
    systemOrder_.clear();
    systems_.clear();
}

void World::warn(const std::string& message) {
    if (std::find(warnings_.begin(), warnings_.end(), message) != warnings_.end()) return;
    warnings_.push_back(message);
    std::cerr << "nuko: " << message << "\n";
}

// ---- objects

Object* World::createDetached(std::string name, Object* parent) {
    auto o = std::make_shared<Object>(*this, nextObjectId_++, std::move(name));
    Object* raw = o.get();
    objects_.emplace(raw->id(), std::move(o));
    indexName(raw, {}, true);
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(raw);
    }
    return raw;
}

Object* World::createObject(std::string name, Object* parent) {
    Object* o = createDetached(std::move(name), parent);
    activateNew(o);
    return o;
}

void World::activateNew(Object* root) {
    bool parentActive = root->parent_ ? root->parent_->activeInHierarchy_ : true;
    root->refreshActive(parentActive);
    if (root->activeInHierarchy_) subtreeActivated(root);
}

void World::discard(Object* root) {
    std::vector<Object*> all;
    std::function<void(Object*)> collect = [&](Object* o) {
        for (auto* c : o->children_) collect(c);
        all.push_back(o);
    };
    collect(root);
    if (root->parent_) std::erase(root->parent_->children_, root);
    for (auto* o : all) {
        for (auto& c : o->components_) unregisterComponent(c.get());
        o->watched_ = false;
        if (o->movedQueued_) forgetMoved(o);
        indexName(o, o->name_, false);
        if (!o->tag_.empty()) indexTag(o, o->tag_, false);
        objects_.erase(o->id());
    }
}

namespace {
void preorder(Object* o, std::vector<Object*>& out) {
    out.push_back(o);
    for (auto* c : o->children()) preorder(c, out);
}
}  // namespace

namespace {
void preorderWeak(Object* o, std::vector<std::weak_ptr<Object>>& out) {
    out.push_back(o->weak_from_this());
    for (auto* c : o->children()) preorderWeak(c, out);
}
// Only what is active now: below an inactive object nothing is.
void preorderActive(Object* o, std::vector<Object*>& out) {
    if (!o->activeInHierarchy()) return;
    out.push_back(o);
    for (auto* c : o->children()) preorderActive(c, out);
}
}  // namespace

void World::subtreeActivated(Object* root) {
    // Flags first, so that every object of the subtree can be found from the hooks.
    root->refreshActive(root->parent_ ? root->parent_->activeInHierarchy_ : true);
    // Hooks may activate, deactivate, create or destroy anything: the walk goes over snapshots
    // (the subtree as it is now, each object's components as they are when its turn comes).
    auto weak = weakObjectScratch_.lease();
    preorderWeak(root, *weak);
    auto comps = componentScratch_.lease();
    for (auto& w : *weak) {
        auto o = w.lock();
        if (!o) continue;
        comps->assign(o->components_.begin(), o->components_.end());
        for (auto& c : *comps) {
            if (c->destroyed_ || !o->activeInHierarchy_) continue;
            if (!c->awoken_) {
                c->awoken_ = true;
                c->awake();
            }
            if (c->enabled_ && !c->onEnableCalled_ && o->activeInHierarchy_ && !c->destroyed_) {
                c->onEnableCalled_ = true;
                c->onEnable();
            }
        }
        comps->clear();
    }
}

void World::subtreeDeactivated(Object* root) {
    // The objects that go inactive: those active before the flags are refreshed.
    auto order = objectScratch_.lease();
    preorderActive(root, *order);
    root->refreshActive(root->parent_ ? root->parent_->activeInHierarchy_ : true);
    auto owners = ownerScratch_.lease();
    auto comps = componentScratch_.lease();
    for (Object* o : *order) {
        if (o->activeInHierarchy_) continue;
        comps->assign(o->components_.begin(), o->components_.end());
        for (auto& c : *comps) {
            owners->push_back(c.get());
            if (c->onEnableCalled_ && !c->destroyed_) {
                c->onEnableCalled_ = false;
                c->onDisable();
            }
        }
        comps->clear();
    }
    for (Object* o : *order)
        if (!o->activeInHierarchy_)
            for (std::size_t si = 0; si < systemOrder_.size(); ++si) systemOrder_[si]->objectDeactivated(*this, *o);
    // Routines end with their object's activity.
    std::sort(owners->begin(), owners->end());
    for (auto& r : routines_)
        if (!r->dead && std::binary_search(owners->begin(), owners->end(), r->owner)) r->dead = true;
}

Object* World::instantiate(const TemplateRef& t, Vec3 position, Vec3 euler, Object* parent) {
    if (!t) {
        warn("instantiate called with an empty template reference");
        return nullptr;
    }
    return instantiateTemplate(t.data(), position, euler, parent);
}

std::size_t World::spareCopies(const TemplateRef& t) const {
    if (!t) return 0;
    auto it = spares_.find(t.data().get());
    return it == spares_.end() ? 0 : it->second->count();
}

Object* World::instantiateTemplate(const std::shared_ptr<const TemplateData>& t, Vec3 position, Vec3 euler, Object* parent) {
    Spares* s = t->group ? nullptr : sparesFor(t);
    if (s && s->count() > 0)
        if (Object* o = makeFromSpare(*s, position, euler, parent)) return o;
    Object* o = buildFromTemplate(*this, *t, position, euler, parent);
    if (o && s && s->reusable) o->madeFrom_ = t.get();
    return o;
}

namespace {
// Moves references from a model's objects and components onto a copy's, by their place in the
// preorder.
class ModelRemap final : public RefRemap {
public:
    ModelRemap(const std::vector<std::shared_ptr<Object>>& model, Object* const* copy) : model_(model), copy_(copy) {}
    Object* object(Object* from) const override {
        for (std::size_t i = 0; i < model_.size(); ++i)
            if (model_[i].get() == from) return copy_ ? copy_[i] : from;
        return nullptr;
    }
    Component* component(Component* from) const override {
        for (std::size_t i = 0; i < model_.size(); ++i) {
            const auto& comps = model_[i]->components();
            for (std::size_t k = 0; k < comps.size(); ++k)
                if (comps[k].get() == from) return copy_ ? copy_[i]->components()[k].get() : from;
        }
        return nullptr;
    }

private:
    const std::vector<std::shared_ptr<Object>>& model_;
    Object* const* copy_;  // null: count only (every reference maps to itself)
};
}  // namespace

World::Spares* World::sparesFor(const std::shared_ptr<const TemplateData>& t) {
    auto it = spares_.find(t.get());
    if (it != spares_.end()) return it->second.get();
    auto s = std::make_unique<Spares>();
    s->templ = t;
    // The model: built as a fresh copy is, then taken out of the world without a hook.
    int references = 0;
    if (Object* root = buildTemplateModel(*this, *t, references)) {
        std::vector<Object*> all;
        preorder(root, all);
        bool copyable = true;
        for (Object* o : all) {
            s->model.push_back(o->shared_from_this());
            for (auto& c : o->components_) copyable = copyable && c->classInfo_ && c->classInfo_->reassign;
            takeOutUnwoken(o);
            objects_.erase(o->id());
        }
        // Every reference the fields were given must be one the copies can move onto their own
        // objects (a type that hides references of its own is not followed).
        ModelRemap count(s->model, nullptr);
        for (auto& m : s->model)
            for (auto& c : m->components_) c->classInfo_->remapRefs(*c, count);
        s->reusable = copyable && count.moved == references;
        if (!s->reusable) s->model.clear();
    }
    s->key = t.get();
    Spares* raw = s.get();
    spares_.emplace(t.get(), std::move(s));
    return raw;
}

namespace {
// The make-up of a subtree, in preorder: each object's children and component classes.
std::uint64_t makeUpOf(const std::vector<std::shared_ptr<Object>>& objects) {
    std::uint64_t h = 1469598103934665603ULL;
    auto mix = [&](std::uint64_t v) { h = (h ^ v) * 1099511628211ULL; };
    for (const auto& o : objects) {
        mix(o->children().size());
        for (const auto& c : o->components()) mix(reinterpret_cast<std::uintptr_t>(c->classInfo()));
    }
    return h;
}
}  // namespace

// Fills the model of a live original's copies with its subtree as it is now; false (the model
// left empty) when its copies cannot be made from it: it is gone, active, has run a hook, holds
// a component that cannot be copied, or changed its make-up (then the kept copies, of the old
// make-up, are let go).
bool World::refreshCloneModel(Spares& s) {
    s.model.clear();
    std::shared_ptr<Object> root = s.original.lock();
    if (!root || root->id_ != s.originalId || root->activeInHierarchy_ || root->destroyPending_) return false;
    auto lease = objectScratch_.lease();
    preorder(root.get(), *lease);
    for (Object* o : *lease) {
        for (const auto& c : o->components_)
            if (c->awoken_ || c->destroyed_ || !c->classInfo_ || !c->classInfo_->reassign) return false;
        s.model.push_back(o->shared_from_this());
    }
    const std::uint64_t makeUp = makeUpOf(s.model);
    if (s.objects != s.model.size() || s.makeUp != makeUp) {
        s.nodes.clear();
        s.objects = s.model.size();
        s.makeUp = makeUp;
        s.checked = false;
        s.reusable = false;
    }
    return true;
}

World::Spares* World::cloneSparesFor(const Object& original) {
    if (original.world_ != this || original.activeInHierarchy_) return nullptr;
    auto& slot = spares_[&original];
    if (!slot || slot->originalId != original.id_) {
        // New, or a former original's entry at the same address.
        slot = std::make_unique<Spares>();
        slot->key = &original;
        slot->original = std::const_pointer_cast<Object>(original.shared_from_this());
        slot->originalId = original.id_;
        slot->rootName = original.name_ + "(Clone)";
    }
    Spares& s = *slot;
    if (!refreshCloneModel(s)) return nullptr;
    if (s.nodes.capacity() == 0) s.nodes.reserve(kSparesPerTemplate * s.model.size());
    return &s;
}

std::size_t World::spareCopies(const Object& original) const {
    auto it = spares_.find(&original);
    return it == spares_.end() || it->second->originalId != original.id() ? 0 : it->second->count();
}

void World::takeOutUnwoken(Object* o) {
    for (auto& c : o->components_) {
        auto at = std::find(components_.begin(), components_.end(), c.get());
        if (at != components_.end()) {
            *at = nullptr;
            ++deadComponents_;
        }
        std::replace(waitingStart_.begin(), waitingStart_.end(), c.get(), static_cast<Component*>(nullptr));
        auto byType = byType_.find(typeid(*c));
        if (byType != byType_.end()) std::erase(byType->second, c.get());
    }
    indexName(o, o->name_, false);
    if (!o->tag_.empty()) indexTag(o, o->tag_, false);
}

void World::prepareSpares() {
    std::vector<const TemplateRef*> named;
    for (Component* c : components_)
        if (c && !c->destroyed_ && c->classInfo_ && c->classInfo_->templatesOf) c->classInfo_->templatesOf(*c, named);
    std::unordered_map<const TemplateData*, std::size_t> uses;
    for (const TemplateRef* t : named) ++uses[t->data().get()];
    for (const TemplateRef* t : named) {
        if (t->data()->group) continue;
        Spares* s = sparesFor(t->data());
        if (!s->reusable) continue;
        const std::size_t want = std::min(kPreparedPerUse * uses[t->data().get()], kPreparedMax);
        while (s->count() < want) addSpareFromModel(*s);
    }
    reserveForPlay();
}

// A spare copy made straight from the model, without reading the template again: new objects in
// the model's shape, each component a copy of the model's. Making the spare again copies from the
// model once more and moves its references, as for any kept copy.
void World::addSpareFromModel(Spares& s) {
    const std::size_t n = s.model.size();
    auto madeLease = objectScratch_.lease();
    std::vector<Object*>& made = *madeLease;
    std::map<std::uint64_t, std::shared_ptr<Object>> holder;  // hands each object over as a node
    for (std::size_t i = 0; i < n; ++i) {
        const Object& m = *s.model[i];
        auto o = std::make_shared<Object>(*this, 0, m.name_);
        Object* x = o.get();
        if (m.parent_) {
            // The parent comes earlier in the preorder.
            std::size_t p = 0;
            while (p < i && s.model[p].get() != m.parent_) ++p;
            x->parent_ = made[p];
            made[p]->children_.push_back(x);
        }
        x->children_.reserve(m.children_.size());
        x->components_.reserve(m.components_.size());
        for (const auto& mc : m.components_) {
            std::shared_ptr<Component> c = mc->classInfo_->create();
            c->object_ = x;
            c->classInfo_ = mc->classInfo_;
            // Copied once here already, so that making it again copies into room it has.
            mc->classInfo_->reassign(*c, *mc);
            c->destroyed_ = true;
            x->components_.push_back(std::move(c));
        }
        x->destroyPending_ = true;
        made.push_back(x);
        s.nodes.push_back(holder.extract(holder.emplace(0, std::move(o)).first));
    }
}

// What steady play can ask of the world's own lists, reserved once the scene is built: every
// spare copy alive at once beside what the scene holds now (components, objects, their names,
// tags and types), each template's spares back on its list, and the walks of the largest
// activation. The lists keep their room; a later, larger scene reserves more.
void World::reserveForPlay() {
    std::size_t spareObjects = 0, spareComponents = 0;
    std::unordered_map<std::type_index, std::size_t> spareTypes;
    std::unordered_map<std::string_view, std::size_t> spareNames, spareTags;
    for (auto& [t, sp] : spares_) {
        Spares& s = *sp;
        if (!s.reusable) continue;
        s.nodes.reserve(kSparesPerTemplate * s.model.size());
        // At most every prepared copy out at once, and as many built past them and kept.
        const std::size_t copies = std::max(s.count(), std::size_t(1));
        for (const auto& m : s.model) {
            spareObjects += copies;
            spareNames[m->name_] += copies;
            if (!m->tag_.empty()) spareTags[m->tag_] += copies;
            for (const auto& c : m->components_) {
                spareComponents += copies;
                spareTypes[typeid(*c)] += copies;
            }
        }
    }
    const std::size_t objects = objects_.size() + spareObjects;
    const std::size_t components = components_.size() - deadComponents_ + spareComponents;
    // Destroyed components stay in the list as gaps until more than a quarter of it (and 64)
    // are gaps; a frame's own creations come before that.
    components_.reserve(2 * components + 64);
    waitingStart_.reserve(components + 64);
    for (auto& [type, k] : spareTypes) {
        auto& v = byType_[type];
        v.reserve(v.size() + k);
    }
    for (auto& [name, k] : spareNames) {
        auto found = byName_.find(name);
        auto& v = found != byName_.end() ? found->second : byName_[std::string(name)];
        v.reserve(v.size() + k);
    }
    for (auto& [tag, k] : spareTags) {
        auto found = byTag_.find(tag);
        auto& v = found != byTag_.end() ? found->second : byTag_[std::string(tag)];
        v.reserve(v.size() + k);
    }
    moved_.reserve(objects);
    destroyQueue_.reserve(objects);
    destroyWork_.reserve(objects);
    delayedDestroys_.reserve(objects);
    componentDestroyQueue_.reserve(64);
    // Routines and timers: a few to each component at most, reused as they end.
    for (auto* list : {&routines_, &spareRoutines_}) list->reserve(components);
    for (auto* list : {&timers_, &spareTimers_}) list->reserve(components);
    // The walks: a hook inside a walk may start another, a few deep.
    constexpr std::size_t kDepth = 4;
    weakObjectScratch_.reserve(kDepth, objects);
    objectScratch_.reserve(kDepth, objects);
    componentScratch_.reserve(kDepth, components);
    ownerScratch_.reserve(kDepth, components);
}

bool World::keepAsSpare(Object* root, const std::vector<Object*>& subtree) {
    auto it = spares_.find(root->madeFrom_);
    if (it == spares_.end()) return false;
    Spares& s = *it->second;
    if (!s.templ) {
        // A live original's copy: kept while the original can still be copied from.
        const bool kept = s.reusable && refreshCloneModel(s) && s.reusable && keepAsSpareOf(s, subtree);
        s.model.clear();
        return kept;
    }
    return keepAsSpareOf(s, subtree);
}

bool World::keepAsSpareOf(Spares& s, const std::vector<Object*>& subtree) {
    if (!s.reusable || s.count() >= kSparesPerTemplate || subtree.size() != s.model.size()) return false;
    for (std::size_t i = 0; i < subtree.size(); ++i) {
        const Object& o = *subtree[i];
        const Object& m = *s.model[i];
        if (o.children_.size() != m.children_.size() || o.components_.size() != m.components_.size()) return false;
        for (std::size_t k = 0; k < o.components_.size(); ++k)
            if (o.components_[k]->classInfo_ != m.components_[k]->classInfo_) return false;
    }
    // Out of the world under no id: references to it read as missing from now on.
    for (Object* x : subtree) {
        s.nodes.push_back(objects_.extract(x->id()));
        x->id_ = 0;
    }
    return true;
}

namespace {
// Nobody but the spare list holds the copy (a contact being delivered, someone who kept the
// object): only then may it be made again.
bool unheld(const std::shared_ptr<Object>& o) {
    if (o.use_count() != 1) return false;
    for (auto& c : o->components())
        if (c.use_count() != 1) return false;
    return true;
}
}  // namespace

Object* World::makeFromSpare(Spares& s, Vec3 position, Vec3 euler, Object* parent) {
    const std::size_t n = s.model.size();
    // The copy kept last that nobody holds any more, moved to the end of the list.
    std::size_t first = s.nodes.size();
    for (std::size_t g = s.nodes.size(); g >= n && first == s.nodes.size(); g -= n) {
        bool free = true;
        for (std::size_t i = g - n; i < g && free; ++i) free = unheld(s.nodes[i].mapped());
        if (free) first = g - n;
    }
    if (first == s.nodes.size()) return nullptr;
    if (first != s.nodes.size() - n)
        for (std::size_t i = 0; i < n; ++i) std::swap(s.nodes[first + i], s.nodes[s.nodes.size() - n + i]);
    first = s.nodes.size() - n;
    auto copyLease = objectScratch_.lease();
    std::vector<Object*>& copy = *copyLease;
    for (std::size_t i = 0; i < n; ++i) {
        auto& node = s.nodes[first + i];
        Object* x = node.mapped().get();
        const Object& m = *s.model[i];
        x->id_ = nextObjectId_++;
        node.key() = x->id_;
        x->name_ = i == 0 && !s.rootName.empty() ? s.rootName : m.name_;
        x->tag_ = m.tag_;
        x->activeSelf_ = m.activeSelf_;
        x->activeInHierarchy_ = false;
        x->destroyPending_ = false;
        x->kept_ = false;
        x->watched_ = false;
        x->movedQueued_ = false;
        x->localPosition_ = m.localPosition_;
        x->localEuler_ = m.localEuler_;
        x->localScale_ = m.localScale_;
        objects_.insert(std::move(node));
        indexName(x, {}, true);
        if (!x->tag_.empty()) indexTag(x, {}, true);
        for (std::size_t k = 0; k < x->components_.size(); ++k) {
            Component& c = *x->components_[k];
            const Component& mc = *m.components_[k];
            c.classInfo_->reassign(c, mc);
            c.enabled_ = mc.enabled_;
            c.awoken_ = c.started_ = c.onEnableCalled_ = c.destroyed_ = false;
            registerComponent(&c);
        }
        copy.push_back(x);
    }
    s.nodes.erase(s.nodes.begin() + std::ptrdiff_t(first), s.nodes.end());
    ModelRemap remap(s.model, copy.data());
    for (Object* x : copy)
        for (auto& c : x->components_) c->classInfo_->remapRefs(*c, remap);
    Object* o = copy.front();
    o->madeFrom_ = s.key;
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
        o->setLocalPosition(position);
        o->setLocalEulerAngles(euler);
    } else {
        o->setPosition(position);
        o->setEulerAngles(euler);
    }
    activateNew(o);
    return o;
}

Object* World::instantiate(std::string_view templateName, Vec3 position, Vec3 euler, Object* parent) {
    std::shared_ptr<const TemplateData> data;
    try {
        data = assets_->findTemplate(std::string(templateName));
    } catch (const std::exception& e) {
        warn(e.what());
        return nullptr;
    }
    if (!data) {
        warn("no template or resource named \"" + std::string(templateName) + "\"");
        return nullptr;
    }
    return instantiateTemplate(data, position, euler, parent);
}

Object* World::clone(const Object& original, Vec3 position, Vec3 euler, Object* parent) {
    Spares* s = cloneSparesFor(original);
    if (s && s->reusable && s->count() > 0)
        if (Object* o = makeFromSpare(*s, position, euler, parent)) {
            s->model.clear();
            return o;
        }
    int references = 0;
    Object* o = buildClone(*this, original, position, euler, parent, &references);
    if (s) {
        if (!s->checked && o) {
            // As for a template: every reference into the original must be one the copies can
            // move onto their own objects.
            ModelRemap count(s->model, nullptr);
            for (auto& m : s->model)
                for (auto& c : m->components_) c->classInfo_->remapRefs(*c, count);
            s->reusable = count.moved == references;
            s->checked = true;
        }
        if (o && s->reusable) o->madeFrom_ = s->key;
        s->model.clear();
    }
    return o;
}

void World::destroy(Object* o, double delay) {
    if (!o) return;
    if (delay > 0) {
        delayedDestroys_.emplace_back(o, time_ + delay);
        return;
    }
    if (o->destroyPending_) return;
    o->destroyPending_ = true;
    destroyQueue_.emplace_back(o);
}

void World::destroy(Component* c) {
    if (!c || c->destroyed_) return;
    componentDestroyQueue_.emplace_back(c);
}

void World::keepAcrossLoads(Object* o) {
    if (!o) return;
    if (o->parent_) o->setParent(nullptr, true);
    o->kept_ = true;
}

Object* World::find(std::string_view name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    for (auto* o : it->second)
        if (o->activeInHierarchy_ && !o->destroyPending_) return o;
    return nullptr;
}

Object* World::findIncludingInactive(std::string_view name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return nullptr;
    for (auto* o : it->second)
        if (o->activeInHierarchy_) return o;
    return it->second.empty() ? nullptr : it->second.front();
}

Object* World::findWithTag(std::string_view tag) const {
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return nullptr;
    for (auto* o : it->second)
        if (o->activeInHierarchy_ && !o->destroyPending_) return o;
    return nullptr;
}

std::vector<Object*> World::findAllWithTag(std::string_view tag) const {
    std::vector<Object*> out;
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return out;
    for (auto* o : it->second)
        if (o->activeInHierarchy_ && !o->destroyPending_) out.push_back(o);
    return out;
}

Object* World::objectById(std::uint64_t id) const {
    auto it = objects_.find(id);
    return it == objects_.end() ? nullptr : it->second.get();
}

std::vector<Object*> World::allObjects() const {
    std::vector<Object*> out;
    out.reserve(objects_.size());
    for (auto& [id, o] : objects_) out.push_back(o.get());
    return out;
}

void World::takeMovedObjects(std::vector<Object*>& into) {
    into.clear();
    into.swap(moved_);
    for (Object* o : into) o->movedQueued_ = false;
}

void World::queueMoved(Object* o) {
    o->movedQueued_ = true;
    moved_.push_back(o);
}

void World::forgetMoved(Object* o) {
    o->movedQueued_ = false;
    std::erase(moved_, o);
}

void World::indexName(Object* o, const std::string& oldName, bool add) {
    if (!oldName.empty() || !add) {
        auto it = byName_.find(oldName);
        if (it != byName_.end()) {
            std::erase(it->second, o);
        }
    }
    if (add) {
        // Creation order within one name: ids only grow.
        auto found = byName_.find(o->name_);
        auto& v = found != byName_.end() ? found->second : byName_[o->name_];
        auto pos = std::upper_bound(v.begin(), v.end(), o, [](Object* a, Object* b) { return a->id() < b->id(); });
        v.insert(pos, o);
    }
}

void World::indexTag(Object* o, const std::string& oldTag, bool add) {
    if (!oldTag.empty()) {
        auto it = byTag_.find(oldTag);
        if (it != byTag_.end()) {
            std::erase(it->second, o);
        }
    }
    if (add && !o->tag_.empty()) {
        auto found = byTag_.find(o->tag_);
        auto& v = found != byTag_.end() ? found->second : byTag_[o->tag_];
        auto pos = std::upper_bound(v.begin(), v.end(), o, [](Object* a, Object* b) { return a->id() < b->id(); });
        v.insert(pos, o);
    }
}

void World::registerComponent(Component* c) {
    c->order_ = nextComponentOrder_++;
    components_.push_back(c);
    waitingStart_.push_back(c);
    byType_[typeid(*c)].push_back(c);
}

void World::unregisterComponent(Component* c) {
    auto it = std::find(components_.begin(), components_.end(), c);
    if (it != components_.end()) {
        *it = nullptr;
        ++deadComponents_;
    }
    if (!c->started_) std::replace(waitingStart_.begin(), waitingStart_.end(), c, static_cast<Component*>(nullptr));
    auto t = byType_.find(typeid(*c));
    if (t != byType_.end()) std::erase(t->second, c);
    c->destroyed_ = true;
    for (auto& r : routines_)
        if (r->owner == c) r->dead = true;
    for (auto& tm : timers_)
        if (tm->owner == c) tm->dead = true;
}

// ---- routines and timers

RoutineHandle World::startRoutine(Component& owner, std::string_view name, Routine r) {
    if (!r) return {};
    if (!owner.object().activeInHierarchy() || owner.isDestroyed()) {
        warn("a routine" + (name.empty() ? std::string() : " \"" + std::string(name) + "\"") + " was started on an inactive object (" +
             owner.object().name() + "); it does not run");
        return {};
    }
    std::unique_ptr<RoutineEntry> e;
    if (spareRoutines_.empty()) {
        e = std::make_unique<RoutineEntry>();
    } else {
        e = std::move(spareRoutines_.back());
        spareRoutines_.pop_back();
    }
    e->id = nextRoutineId_++;
    e->owner = &owner;
    e->name.assign(name);  // into the room a reused entry's name has
    e->suspendFrame = 0;
    e->deadline = 0;
    e->dead = false;
    e->running = false;
    e->stack.push_back(r.release());
    RoutineEntry* raw = e.get();
    routines_.push_back(std::move(e));
    RoutineHandle h{raw->id};
    // A routine runs at once up to its first wait.
    resumeEntry(*raw);
    return h;
}

void World::stopRoutine(RoutineHandle h) {
    for (auto& r : routines_)
        if (r->id == h.id) r->dead = true;
}

void World::stopRoutines(const Component& owner, std::string_view name) {
    for (auto& r : routines_)
        if (r->owner == &owner && r->name == name) r->dead = true;
}

void World::stopAllRoutines(const Component& owner) {
    for (auto& r : routines_)
        if (r->owner == &owner) r->dead = true;
}

// Resumes the innermost routine of the entry; true when the entry has finished.
bool World::resumeEntry(RoutineEntry& e) {
    e.running = true;
    while (!e.stack.empty() && !e.dead) {
        auto h = e.stack.back();
        h.promise().wait = WaitKind::None;
        h.resume();
        if (h.promise().error) {
            auto err = h.promise().error;
            h.promise().error = nullptr;
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& ex) {
                warn("routine \"" + e.name + "\" of " + e.owner->object().name() + " failed: " + ex.what());
            } catch (...) {
                warn("routine \"" + e.name + "\" failed");
            }
            e.dead = true;
            break;
        }
        if (h.done()) {
            h.destroy();
            e.stack.pop_back();
            continue;  // the awaiting routine goes on at once
        }
        if (auto child = h.promise().child) {
            h.promise().child = {};
            e.stack.push_back(child);
            continue;
        }
        // Suspended on a wait.
        e.suspendFrame = frameCount_;
        auto& p = h.promise();
        if (p.wait == WaitKind::GameTime) e.deadline = time_ + p.seconds;
        else if (p.wait == WaitKind::RealTime) e.deadline = unscaledTime_ + p.seconds;
        break;
    }
    e.running = false;
    if (e.stack.empty()) e.dead = true;
    return e.dead;
}

// Ends the outermost routine of the entry whose stop condition holds, with what it awaits; the
// routine that awaited it goes on at once. True when something was stopped.
bool World::applyStopIf(RoutineEntry& e) {
    for (std::size_t level = 0; level < e.stack.size(); ++level) {
        auto& cond = e.stack[level].promise().stopIf;
        if (!cond || !cond()) continue;
        while (e.stack.size() > level) {
            e.stack.back().destroy();
            e.stack.pop_back();
        }
        if (e.stack.empty()) e.dead = true;
        else resumeEntry(e);
        return true;
    }
    return false;
}

void World::resumeRoutines(bool endOfFrame) {
    std::size_t n = routines_.size();
    for (std::size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.dead || e.stack.empty()) continue;
        if (!endOfFrame && !e.running && applyStopIf(e)) continue;
        if (e.dead || e.stack.empty()) continue;
        auto& p = e.stack.back().promise();
        bool due = false;
        if (endOfFrame) {
            due = p.wait == WaitKind::EndOfFrame || (p.wait == WaitKind::UntilAtEndOfFrame && (!p.until || p.until()));
        } else if (e.suspendFrame < frameCount_) {
            switch (p.wait) {
                case WaitKind::GameTime: due = time_ >= e.deadline - 1e-9; break;
                case WaitKind::RealTime: due = unscaledTime_ >= e.deadline - 1e-9; break;
                case WaitKind::NextFrame: due = true; break;
                case WaitKind::Until: due = !p.until || p.until(); break;
                default: break;
            }
        }
        if (due) resumeEntry(e);
    }
    // Ended entries leave the list and are kept, emptied, for the next routines.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        if (!(routines_[i]->dead && !routines_[i]->running)) {
            if (kept != i) routines_[kept] = std::move(routines_[i]);
            ++kept;
            continue;
        }
        for (auto h : routines_[i]->stack) h.destroy();
        routines_[i]->stack.clear();
        spareRoutines_.push_back(std::move(routines_[i]));
    }
    routines_.resize(kept);
}

void World::invoke(Component& owner, std::string_view method, double delay, double period) {
    if (!owner.classInfo() || !owner.classInfo()->findMethod(method)) {
        warn(owner.className() + " has no method \"" + std::string(method) + "\" callable by name");
        return;
    }
    std::unique_ptr<TimerEntry> t;
    if (spareTimers_.empty()) {
        t = std::make_unique<TimerEntry>();
    } else {
        t = std::move(spareTimers_.back());
        spareTimers_.pop_back();
        t->dead = false;
    }
    t->owner = &owner;
    t->method.assign(method);
    t->next = time_ + std::max(0.0, delay);
    t->period = period;
    t->startFrame = frameCount_;
    timers_.push_back(std::move(t));
}

void World::cancelInvoke(const Component& owner, std::string_view method) {
    for (auto& t : timers_)
        if (t->owner == &owner && (method.empty() || t->method == method)) t->dead = true;
}

bool World::isInvoking(const Component& owner, std::string_view method) const {
    for (auto& t : timers_)
        if (!t->dead && t->owner == &owner && (method.empty() || t->method == method)) return true;
    return false;
}

void World::fireTimers() {
    std::size_t n = timers_.size();
    for (std::size_t i = 0; i < n; ++i) {
        TimerEntry* t = timers_[i].get();
        // Up to 100 catch-up calls when a period is shorter than the frame.
        for (int guard = 0; guard < 100; ++guard) {
            if (t->dead || t->startFrame >= frameCount_ || time_ < t->next - 1e-9) break;
            if (!t->owner->object().activeInHierarchy()) break;  // paused while inactive
            const MethodFn* m = t->owner->classInfo()->findMethod(t->method);
            if (t->period > 0) t->next += t->period;
            else if (t->period == 0) t->next = time_ + 1e-6;
            else t->dead = true;
            Component* owner = t->owner;
            (*m)(*owner, {});
            t = timers_[i].get();  // the vector may have grown
            if (t->period == 0) break;
        }
    }
    std::size_t kept = 0;
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        if (!timers_[i]->dead) {
            if (kept != i) timers_[kept] = std::move(timers_[i]);
            ++kept;
        } else {
            spareTimers_.push_back(std::move(timers_[i]));
        }
    }
    timers_.resize(kept);
}

// ---- the frame

// Walks only what waits to start, in creation order; by index, so that components made by a
// start hook join the walk at its end.
void World::runStarts() {
    for (std::size_t i = 0; i < waitingStart_.size(); ++i) {
        Component* c = waitingStart_[i];
        if (!c || c->started_ || !c->enabled_ || !c->awoken_ || c->destroyed_ || !c->object_->activeInHierarchy_) continue;
        c->started_ = true;
        c->start();
    }
    std::erase_if(waitingStart_, [](const Component* c) { return !c || c->started_ || c->destroyed_; });
}

namespace {
double msSince(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}
}  // namespace

void World::frame(float realDt) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point frameStart = Clock::now();
    const std::uint64_t allocationsBefore = allocationsSoFar();
    double physicsMs = 0;
    ++frameCount_;
    unscaledDeltaTime_ = realDt;
    unscaledTime_ += realDt;
    deltaTime_ = realDt * timeScale_;
    time_ += deltaTime_;

    // 1. input
    for (std::size_t si = 0; si < systemOrder_.size(); ++si) systemOrder_[si]->beginFrame(*this);

    // 2. fixed steps, as many as game time has advanced (at most a third of a second's worth)
    runStarts();
    fixedAccumulator_ = std::min(fixedAccumulator_ + deltaTime_, 0.34f);
    while (fixedAccumulator_ >= kFixedDeltaTime - 1e-6f) {
        fixedAccumulator_ -= kFixedDeltaTime;
        inFixedStep_ = true;
        std::size_t n = components_.size();
        for (std::size_t i = 0; i < n; ++i) {
            Component* c = components_[i];
            if (c && c->started_ && !(c->quiet_ & Component::QuietFixedUpdate) && c->isActiveAndEnabled()) c->fixedUpdate();
        }
        const Clock::time_point stepStart = Clock::now();
        for (std::size_t si = 0; si < systemOrder_.size(); ++si) systemOrder_[si]->fixedStep(*this, kFixedDeltaTime);
        physicsMs += msSince(stepStart, Clock::now());
        inFixedStep_ = false;
    }

    // 3. update, in creation order
    runStarts();
    std::size_t n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && !(c->quiet_ & Component::QuietUpdate) && c->isActiveAndEnabled()) c->update();
    }

    // 4. routines and timers
    resumeRoutines(false);
    fireTimers();

    // 5. tweens
    for (std::size_t si = 0; si < systemOrder_.size(); ++si) systemOrder_[si]->afterRoutines(*this);

    // 6. late update
    n = components_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        if (c && c->started_ && !(c->quiet_ & Component::QuietLateUpdate) && c->isActiveAndEnabled()) c->lateUpdate();
    }

    // 7. visibility
    for (std::size_t si = 0; si < systemOrder_.size(); ++si) systemOrder_[si]->afterLateUpdate(*this);

    // 8. end of frame: routines, destroys, scene load
    resumeRoutines(true);
    processDestroys();
    if (pendingLoad_) {
        auto load = std::move(pendingLoad_);
        if (!load->data) {
            try {
                load->data = assets_->readScene(load->file);
            } catch (const std::exception& e) {
                lastError_ = e.what();
                warn(lastError_);
            }
        }
        if (load->data) applySceneLoad(load->buildIndex, load->file, load->data);
    }
    for (auto it = asyncLoads_.begin(); it != asyncLoads_.end();) {
        auto fut = std::static_pointer_cast<std::future<std::shared_ptr<SceneData>>>(it->worker);
        if (fut->wait_for(std::chrono::seconds(0)) != std::future_status::ready) { ++it; continue; }
        it->async->ready_ = true;
        if (!it->async->allowActivation) { ++it; continue; }
        try {
            auto data = fut->get();
            applySceneLoad(it->buildIndex, it->file, data);
        } catch (const std::exception& e) {
            lastError_ = e.what();
            warn(lastError_);
        }
        it->async->done_ = true;
        it = asyncLoads_.erase(it);
    }
    for (std::size_t si = 0; si < systemOrder_.size(); ++si) systemOrder_[si]->endFrame(*this);
    if (deadComponents_ > 64 && deadComponents_ * 4 > components_.size()) compact();

    // 9. rendering
    const Clock::time_point drawStart = Clock::now();
    for (std::size_t si = 0; si < systemOrder_.size(); ++si) systemOrder_[si]->render(*this);
    const Clock::time_point frameEnd = Clock::now();
    frameTimes_.frameMs = msSince(frameStart, frameEnd);
    frameTimes_.physicsMs = physicsMs;
    frameTimes_.drawMs = msSince(drawStart, frameEnd);
    frameTimes_.allocations = countsAllocations() ? std::int64_t(allocationsSoFar() - allocationsBefore) : -1;
}

void World::compact() {
    std::erase(components_, nullptr);
    deadComponents_ = 0;
}

void World::processDestroys() {
    for (auto& c : componentDestroyQueue_) {
        Component* found = c.get();
        if (!found || found->destroyed_) continue;
        std::shared_ptr<Component> comp = found->shared_from_this();
        Object& o = comp->object();
        if (comp->onEnableCalled_) {
            comp->onEnableCalled_ = false;
            comp->onDisable();
        }
        if (comp->awoken_) comp->onDestroy();
        unregisterComponent(comp.get());
        std::erase(o.components_, comp);
    }
    componentDestroyQueue_.clear();

    for (auto& [r, at] : delayedDestroys_)
        if (time_ >= at - 1e-9)
            if (Object* o = r.get()) destroy(o);
    std::erase_if(delayedDestroys_, [&](const auto& d) { return !d.first || time_ >= d.second - 1e-9; });

    // Destroying may queue more destroys (from OnDestroy); run until quiet.
    while (!destroyQueue_.empty()) {
        destroyWork_.swap(destroyQueue_);
        for (auto& r : destroyWork_)
            if (Object* o = r.get()) destroyNow(o);
        destroyWork_.clear();
    }
}

void World::destroyNow(Object* o) {
    if (!objects_.count(o->id())) return;
    auto keep = o->shared_from_this();
    if (o->activeInHierarchy_) {
        o->activeSelf_ = false;
        subtreeDeactivated(o);
    }
    auto allLease = objectScratch_.lease();
    std::vector<Object*>& all = *allLease;
    preorder(o, all);
    auto comps = componentScratch_.lease();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        Object* x = *it;
        comps->assign(x->components_.begin(), x->components_.end());
        for (auto& c : *comps)
            if (c->awoken_ && !c->destroyed_) c->onDestroy();
        for (auto& c : *comps) unregisterComponent(c.get());
        comps->clear();
    }
    if (o->parent_) std::erase(o->parent_->children_, o);
    o->parent_ = nullptr;
    for (auto* x : all) {
        indexName(x, x->name_, false);
        if (!x->tag_.empty()) indexTag(x, x->tag_, false);
        x->destroyPending_ = true;
        // Out of the world: nothing follows its transform any more (someone may still hold it).
        x->watched_ = false;
        if (x->movedQueued_) forgetMoved(x);
    }
    if (o->madeFrom_ && keepAsSpare(o, all)) return;
    for (auto* x : all) objects_.erase(x->id());
}

// ---- scenes

bool World::loadBuildList() {
    std::string file = contentRoot_ + "/build.json";
    try {
        buildList_ = readBuildList(file);
        return true;
    } catch (const std::exception& e) {
        lastError_ = e.what();
        return false;
    }
}

int World::buildIndexOf(std::string_view sceneName) const {
    for (std::size_t i = 0; i < buildList_.size(); ++i)
        if (buildList_[i].name == sceneName) return int(i);
    return -1;
}

std::string World::sceneFileFor(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= int(buildList_.size())) return {};
    return buildList_[buildIndex].file;
}

bool World::loadScene(int buildIndex) {
    std::string file = sceneFileFor(buildIndex);
    if (file.empty()) {
        lastError_ = "no scene at build index " + std::to_string(buildIndex);
        warn(lastError_);
        return false;
    }
    pendingLoad_ = std::make_unique<PendingLoad>();
    pendingLoad_->buildIndex = buildIndex;
    pendingLoad_->file = file;
    return true;
}

bool World::loadScene(std::string_view nameOrFile) {
    int idx = buildIndexOf(nameOrFile);
    if (idx >= 0) return loadScene(idx);
    std::string file(nameOrFile);
    if (!std::filesystem::exists(file) && !std::filesystem::exists(contentRoot_ + "/" + file)) {
        lastError_ = "no scene named \"" + file + "\" in the build list, and no such file";
        warn(lastError_);
        return false;
    }
    pendingLoad_ = std::make_unique<PendingLoad>();
    pendingLoad_->file = file;
    return true;
}

std::shared_ptr<AsyncSceneLoad> World::loadSceneAsync(int buildIndex) {
    auto handle = std::make_shared<AsyncSceneLoad>();
    handle->buildIndex_ = buildIndex;
    std::string file = sceneFileFor(buildIndex);
    if (file.empty()) {
        lastError_ = "no scene at build index " + std::to_string(buildIndex);
        warn(lastError_);
        handle->done_ = true;
        return handle;
    }
    PendingLoad load;
    load.buildIndex = buildIndex;
    load.file = file;
    load.async = handle;
    AssetLibrary* lib = assets_.get();
    load.worker = std::make_shared<std::future<std::shared_ptr<SceneData>>>(
        std::async(std::launch::async, [lib, file] { return lib->readScene(file); }));
    asyncLoads_.push_back(std::move(load));
    return handle;
}

bool World::loadSceneNow(int buildIndex) {
    std::string file = sceneFileFor(buildIndex);
    if (file.empty()) {
        lastError_ = "no scene at build index " + std::to_string(buildIndex) + " (the build list has " +
                     std::to_string(buildList_.size()) + ")";
        return false;
    }
    try {
        return applySceneLoad(buildIndex, file, assets_->readScene(file));
    } catch (const std::exception& e) {
        lastError_ = e.what();
        return false;
    }
}

bool World::loadSceneNow(std::string_view nameOrFile) {
    int idx = buildIndexOf(nameOrFile);
    if (idx >= 0) return loadSceneNow(idx);
    try {
        return applySceneLoad(-1, std::string(nameOrFile), assets_->readScene(std::string(nameOrFile)));
    } catch (const std::exception& e) {
        lastError_ = e.what();
        // A bare word is far more likely a mistyped scene name than a file: say so first.
        if (nameOrFile.find_first_of("/.") == std::string_view::npos)
            lastError_ = "no scene named \"" + std::string(nameOrFile) + "\" in the build list (" + lastError_ + ")";
        return false;
    }
}

bool World::applySceneLoad(int buildIndex, const std::string& file, std::shared_ptr<SceneData> data) {
    for (std::size_t si = 0; si < systemOrder_.size(); ++si) systemOrder_[si]->sceneUnloading(*this);
    // Everything but what is kept across loads goes, without waiting for the end of a frame.
    std::vector<Object*> roots;
    for (auto& [id, o] : objects_)
        if (!o->parent_ && !o->kept_) roots.push_back(o.get());
    for (auto* r : roots) destroyNow(r);
    destroyQueue_.clear();
    // The kept copies of originals that went with the scene go too.
    std::erase_if(spares_, [](const auto& entry) { return !entry.second->templ && entry.second->original.expired(); });

    sceneIndex_ = buildIndex;
    sceneName_ = data->name;
    levelLoadTime_ = time_;
    // Each scene starts its random draws from the run's seed and its own name, so that it plays
    // the same however it was reached (a scripted run, a replay, the scenes before it changed).
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a of the name
    for (unsigned char ch : sceneName_) h = (h ^ ch) * 1099511628211ull;
    random_.seed(seed_ ^ h);
    try {
        buildScene(*this, *data);
    } catch (const std::exception& e) {
        lastError_ = e.what();
        warn(lastError_);
        return false;
    }
    prepareSpares();
    history_.push_back({buildIndex, sceneName_, frameCount_});
    (void)file;
    for (auto* c : std::vector<Component*>(components_))
        if (c && !c->destroyed_ && c->object_->activeInHierarchy_) c->onSceneLoaded(sceneIndex_, sceneName_);
    auto listeners = sceneListeners_;
    for (auto& f : listeners) f(sceneIndex_, sceneName_);
    return true;
}

}  // namespace eng
