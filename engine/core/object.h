#pragma once
// Scene objects: a name, at most one tag, an own active flag, a parent and children, a
// transform and components.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace eng {

class World;
struct TemplateData;

class Object : public std::enable_shared_from_this<Object> {
public:
    Object(World& world, std::uint64_t id, std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    std::uint64_t id() const { return id_; }
    World& world() const { return *world_; }

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag);
    bool compareTag(std::string_view t) const { return tag_ == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Takes effect at once: hooks of the subtree run inside the call.
    void setActive(bool on);

    // Marked for destruction (it still exists until the end of the frame).
    bool isDestroyed() const { return destroyPending_; }
    bool keptAcrossLoads() const;

    // Hierarchy
    Object* parent() const { return parent_; }
    void setParent(Object* parent, bool keepWorldPosition = true);
    const std::vector<Object*>& children() const { return children_; }
    // A direct child by name, or a path of names separated by '/'; inactive ones too.
    Object* findChild(std::string_view path) const;
    Object* root();
    bool isDescendantOf(const Object& o) const;

    // Transform: local position, Euler rotation in degrees and scale. The world transform
    // is 2D: rotation about z, and rotation about x or y foreshortens (180 degrees mirrors).
    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    Vec3 localEulerAngles() const { return localEuler_; }
    void setLocalEulerAngles(Vec3 e);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    Vec3 position() const;
    void setPosition(Vec3 p);
    Vec3 eulerAngles() const;  // sums of the chain's angles
    void setEulerAngles(Vec3 e);
    Vec3 lossyScale() const;
    void translate(Vec3 d, bool worldSpace = false);
    void rotate(Vec3 eulerDelta);
    Affine2 worldMatrix() const;
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 right() const;  // the world direction of local +x
    Vec3 up() const;

    // From now on a change of this object's transform, or of an ancestor's, is queued in its
    // world (World::takeMovedObjects), so that the physics follows only what moved. Set on an
    // object that holds a collider; its ancestors are watched with it.
    void watchTransform();
    bool transformWatched() const { return watched_; }

    // Components
    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }
    Component* addComponent(const ClassInfo& cls);
    Component* addComponent(std::string_view className);
    template <class T> T* add() {
        const ClassInfo* cls = Registry::instance().find(typeid(T));
        return static_cast<T*>(cls ? addComponent(*cls) : addUnregistered(std::make_shared<T>()));
    }
    template <class T> T* get() const {
        for (auto& c : components_)
            if (!c->isDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getAll() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->isDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T> T* getInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = get<T>()) return t;
        for (auto* ch : children_)
            if (auto* t = ch->getInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> getAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    // The same into a buffer of the caller's (emptied first), for what is asked often.
    template <class T> void getAllInChildren(std::vector<T*>& out, bool includeInactive) const {
        out.clear();
        collectInChildren<T>(out, includeInactive);
    }
    template <class T> T* getInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (auto* t = o->get<T>()) return t;
        return nullptr;
    }

    // Calls a registered method by name on every component (optionally also the children's).
    void sendMessage(std::string_view method);
    void sendMessage(std::string_view method, const Json& arg, bool includeChildren = false);

private:
    friend class World;
    friend class Component;
    friend class SceneBuilder;
    template <class T> void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (!c->isDestroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto* ch : children_) ch->collectInChildren<T>(out, includeInactive);
    }
    Component* addUnregistered(std::shared_ptr<Component> c);
    Component* attach(std::shared_ptr<Component> c, const ClassInfo* cls);
    Component* attachAndWake(std::shared_ptr<Component> c, const ClassInfo* cls);
    void refreshActive(bool parentActive);
    void transformChanged();

    World* world_;
    std::uint64_t id_;
    std::string name_;
    std::string tag_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;  // becomes true when the world activates it
    bool destroyPending_ = false;
    bool kept_ = false;
    bool watched_ = false;      // watchTransform: on it or below it is a collider (for good)
    bool movedQueued_ = false;  // in the world's list of moved objects
    // A copy the world may keep as a spare: of a template (its TemplateData), or of a live object
    // (that object).
    const void* madeFrom_ = nullptr;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    std::vector<std::shared_ptr<Component>> components_;
};

template <class T> T* Component::get() const { return object_->get<T>(); }
template <class T> T* Component::getInChildren(bool includeInactive) const { return object_->getInChildren<T>(includeInactive); }
template <class T> T* Component::getInParent() const { return object_->getInParent<T>(); }

}  // namespace eng
