#pragma once
// Small worlds for the physics tests: colliders made in code and a component that writes down
// every contact hook it receives.

#include <string>
#include <vector>

#include "engine/physics/physics_system.h"

namespace eng::physics_test {

// Records "object:hook:other" for every contact hook, into a log shared by the test.
class ContactLog : public Component {
public:
    std::vector<std::string>* log = nullptr;
    std::function<void(ContactLog&, const std::string& hook, Collider& other)> react;
    std::vector<ControllerHit> hits;
    std::vector<Collision> collisions;

    void note(const char* hook, Collider& other) {
        if (log) log->push_back(object().name() + ":" + hook + ":" + other.name());
        if (react) react(*this, hook, other);
    }
    void onTriggerEnter(Collider& o) override { note("enter", o); }
    void onTriggerStay(Collider& o) override { note("stay", o); }
    void onTriggerExit(Collider& o) override { note("exit", o); }
    void onCollisionEnter(const Collision& c) override {
        collisions.push_back(c);
        note("hit", *c.collider);
    }
    void onCollisionStay(const Collision& c) override { note("touch", *c.collider); }
    void onCollisionExit(const Collision& c) override { note("part", *c.collider); }
    void onControllerHit(const ControllerHit& h) override {
        hits.push_back(h);
        note("controller", *h.collider);
    }
};

inline Object* boxAt(World& w, const std::string& name, Vec3 pos, Vec2 size, bool trigger = false) {
    Object* o = w.createObject(name);
    o->setPosition(pos);
    auto* b = o->add<BoxCollider>();
    b->size = {size.x, size.y, 0};
    b->isTrigger = trigger;
    return o;
}

inline Object* circleAt(World& w, const std::string& name, Vec3 pos, float radius, bool trigger = false) {
    Object* o = w.createObject(name);
    o->setPosition(pos);
    auto* c = o->add<CircleCollider>();
    c->radius = radius;
    c->isTrigger = trigger;
    return o;
}

inline ContactLog* logOn(Object* o, std::vector<std::string>& log) {
    auto* l = o->add<ContactLog>();
    l->log = &log;
    return l;
}

// Entries of the log that start with the given object name.
inline std::vector<std::string> entriesOf(const std::vector<std::string>& log, const std::string& object) {
    std::vector<std::string> out;
    for (auto& e : log)
        if (e.rfind(object + ":", 0) == 0) out.push_back(e);
    return out;
}

inline std::string contentRoot() { return std::string(NUKO_SOURCE_DIR) + "/tests/fixtures/content"; }

}  // namespace eng::physics_test
