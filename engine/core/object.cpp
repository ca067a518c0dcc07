/*
 * Keeps the object tree and works out what follows from it: who is active, where things are in the
 * world and which components get a message. Only local transform values are stored; world values
 * are computed up the parent chain on each call, so moving a parent needs no update of its
 * children. Name, tag, activation and watched moves are reported to the World, which is held by
 * raw pointer and must outlive that use.
 */
#include "engine/core/object.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"

namespace eng {

Object::Object(World& world, std::uint64_t id, std::string name) : world_(&world), id_(id), name_(std::move(name)) {}
Object::~Object() {
    if (movedQueued_) world_->forgetMoved(this);
}

void Object::setName(std::string name) {
    if (name == name_) return;
    // The old name is kept for the index, which is called only once name_ holds the new one.
    std::string old = std::move(name_);
    name_ = std::move(name);
    world_->indexName(this, old, true);
}

void Object::setTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    world_->indexTag(this, old, true);
}

bool Object::keptAcrossLoads() const {
    for (const Object* o = this; o; o = o->parent_)
        if (o->kept_) return true;
    return false;
}

void Object::setActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // Under an inactive parent only the object's own flag changes and no activation call follows;
    // the flag counts again when the parent becomes active.
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    bool now = on && parentActive;
    if (now == activeInHierarchy_) return;
    if (now) world_->subtreeActivated(this);
    else world_->subtreeDeactivated(this);
}

void Object::refreshActive(bool parentActive) {
    activeInHierarchy_ = activeSelf_ && parentActive;
    for (auto* c : children_) c->refreshActive(activeInHierarchy_);
}

void Object::setParent(Object* parent, bool keepWorldPosition) {
    // A parent taken from the object's own subtree would close a loop, and every walk along
    // parent_ would then run forever.
    if (parent == parent_ || parent == this || (parent && parent->isDescendantOf(*this))) return;
    // Both values are computed through the parent, so they must be read before the link changes.
    // An object at x 5 moved under an unscaled, unrotated parent at x 3 ends with local x 2. Scale
    // is not compensated: localScale_ stays, and the size in the world follows the new parent.
    Vec3 wp = position();
    Vec3 we = eulerAngles();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // Keeps the rule that all ancestors of a watched object are watched, on which watchTransform
    // relies when it stops early.
    if (watched_ && parent_) parent_->watchTransform();
    transformChanged();
    if (keepWorldPosition) {
        setPosition(wp);
        setEulerAngles(we);
    }
    bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
    bool now = activeSelf_ && parentActive;
    // Comes last, so that whatever activation runs sees the new parent and the final transform.
    if (now != activeInHierarchy_) {
        if (now) world_->subtreeActivated(this);
        else world_->subtreeDeactivated(this);
    }
}

Object* Object::findChild(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    // A match on the first name is not final when siblings share it: with two children "a" of
    // which only the second has a "b", the path "a/b" still finds that one.
    for (auto* c : children_) {
        if (c->name_ == head && !c->destroyPending_) {
            if (slash == std::string_view::npos) return c;
            if (auto* r = c->findChild(path.substr(slash + 1))) return r;
        }
    }
    return nullptr;
}

Object* Object::root() {
    Object* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

bool Object::isDescendantOf(const Object& o) const {
    for (const Object* p = parent_; p; p = p->parent_)
        if (p == &o) return true;
    return false;
}

// ---- transform

namespace {
// Depth stays out of the matrix: pos.z is dropped here, and position() sums z along the chain.
// With scale.x 2, a turn of 60 degrees about y leaves sx = 1.
Affine2 localMatrix(Vec3 pos, Vec3 euler, Vec3 scale) {
    // A flat sprite turned about x or y is foreshortened by the cosine of the angle.
    float sx = scale.x * std::cos(euler.y * kDegToRad);
    float sy = scale.y * std::cos(euler.x * kDegToRad);
    return Affine2::trs(pos.xy(), euler.z, {sx, sy});
}
}  // namespace

void Object::watchTransform() {
    // Stops at the first object already watched, since everything above it is watched too.
    for (Object* o = this; o && !o->watched_; o = o->parent_) o->watched_ = true;
}

void Object::transformChanged() {
    if (watched_ && !movedQueued_) world_->queueMoved(this);
}

void Object::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    transformChanged();
}
void Object::setLocalEulerAngles(Vec3 e) {
    localEuler_ = e;
    transformChanged();
}
void Object::setLocalScale(Vec3 s) {
    localScale_ = s;
    transformChanged();
}

Affine2 Object::worldMatrix() const {
    Affine2 m = localMatrix(localPosition_, localEuler_, localScale_);
    return parent_ ? parent_->worldMatrix() * m : m;
}

Vec3 Object::position() const {
    if (!parent_) return localPosition_;
    Vec2 p = parent_->worldMatrix().apply(localPosition_.xy());
    return {p.x, p.y, parent_->position().z + localPosition_.z};
}

void Object::setPosition(Vec3 p) {
    transformChanged();
    if (!parent_) { localPosition_ = p; return; }
    // Goes back through the parent's whole transform: under a parent at x 10 with scale 2, world x
    // 16 is stored as 3. z is only offset by the parent's, never scaled.
    Vec2 l = parent_->worldMatrix().inverse().apply(p.xy());
    localPosition_ = {l.x, l.y, p.z - parent_->position().z};
}

Vec3 Object::eulerAngles() const { return parent_ ? parent_->eulerAngles() + localEuler_ : localEuler_; }

void Object::setEulerAngles(Vec3 e) {
    // Undoes the sum made by eulerAngles(): under a parent at 30 degrees, a world angle of 90 is
    // stored as 60.
    localEuler_ = parent_ ? e - parent_->eulerAngles() : e;
    transformChanged();
}

Vec3 Object::lossyScale() const {
    if (!parent_) return localScale_;
    Vec3 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

void Object::translate(Vec3 d, bool worldSpace) {
    if (worldSpace) {
        setPosition(position() + d);
        return;
    }
    // In the object's own axes (its rotation, not its scale).
    float r = eulerAngles().z * kDegToRad, cs = std::cos(r), sn = std::sin(r);
    Vec3 w{d.x * cs - d.y * sn, d.x * sn + d.y * cs, d.z};
    setPosition(position() + w);
}

void Object::rotate(Vec3 e) {
    localEuler_ += e;
    transformChanged();
}

Vec3 Object::transformPoint(Vec3 local) const {
    Vec2 p = worldMatrix().apply(local.xy());
    return {p.x, p.y, position().z + local.z};
}

Vec3 Object::inverseTransformPoint(Vec3 w) const {
    Vec2 p = worldMatrix().inverse().apply(w.xy());
    return {p.x, p.y, w.z - position().z};
}

Vec3 Object::right() const {
    // Normalizing removes the scale but not a mirroring: 180 degrees about y gives {-1, 0}. A zero
    // scale on x gives the zero vector.
    Vec2 v = worldMatrix().applyVector({1, 0}).normalized();
    return {v.x, v.y, 0};
}

Vec3 Object::up() const {
    Vec2 v = worldMatrix().applyVector({0, 1}).normalized();
    return {v.x, v.y, 0};
}

// ---- components

Component* Object::addComponent(std::string_view className) {
    const ClassInfo* cls = Registry::instance().find(className);
    if (!cls) {
        world_->warn("no component class named \"" + std::string(className) + "\"");
        return nullptr;
    }
    return addComponent(*cls);
}

Component* Object::addComponent(const ClassInfo& cls) { return attachAndWake(cls.create(), &cls); }

Component* Object::addUnregistered(std::shared_ptr<Component> comp) { return attachAndWake(std::move(comp), nullptr); }

// A component added at run time wakes at once on an active object.
Component* Object::attachAndWake(std::shared_ptr<Component> comp, const ClassInfo* cls) {
    // Attached first, so that awake() can already reach its object and world.
    Component* c = attach(std::move(comp), cls);
    if (activeInHierarchy_) {
        c->awoken_ = true;
        c->awake();
        // awake() may have disabled the component, deactivated the object or led to onEnable
        // already, so all three are asked afresh.
        if (c->enabled_ && activeInHierarchy_ && !c->onEnableCalled_) {
            c->onEnableCalled_ = true;
            c->onEnable();
        }
    }
    return c;
}

Component* Object::attach(std::shared_ptr<Component> c, const ClassInfo* cls) {
    // Owner and class are set before the world is told, so it registers a complete component. A
    // null cls marks an unregistered class, which sendMessage passes over.
    c->object_ = this;
    c->classInfo_ = cls;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    world_->registerComponent(raw);
    return raw;
}

void Object::sendMessage(std::string_view method) { sendMessage(method, Json(), false); }

void Object::sendMessage(std::string_view method, const Json& arg, bool includeChildren) {
    if (!activeInHierarchy_) return;
    // A method may add or remove components and children: walk copies, in the world's
    // reusable buffers (a message sent from inside a message gets buffers of its own).
    auto comps = world_->componentScratch_.lease();
    comps->assign(components_.begin(), components_.end());
    for (auto& c : *comps) {
        // The copy may still list components that an earlier method destroyed.
        if (c->isDestroyed() || !c->classInfo()) continue;
        if (auto* m = c->classInfo()->findMethod(method)) (*m)(*c, arg);
    }
    if (includeChildren) {
        auto kids = world_->objectScratch_.lease();
        // Copied after the component calls, so children those calls added get the message as well.
        kids->assign(children_.begin(), children_.end());
        for (auto* k : *kids) k->sendMessage(method, arg, true);
    }
}

}  // namespace eng
