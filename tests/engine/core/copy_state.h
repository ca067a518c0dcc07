#pragma once
// What a copy of a template is, relative to where it was put, as text to compare: every object in
// preorder with its flags and transform, every component with its fields (references as places
// in the copy) and how it stands in the world (tweens, physics).

#include <cmath>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/tween/tween_system.h"

namespace eng::test {

inline std::string copyState(Object& root, Vec3 origin) {
    std::vector<Object*> all;
    auto walk = [&](auto& self, Object* o) -> void {
        all.push_back(o);
        for (Object* c : o->children()) self(self, c);
    };
    walk(walk, &root);
    auto placeOf = [&](std::uint64_t id) {
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i]->id() == id) return std::to_string(i);
        return std::string("outside");
    };
    auto& tweens = root.world().system<TweenSystem>();
    nlohmann::json out = nlohmann::json::array();
    for (Object* o : all) {
        // Rounded: the two copies compared stand in different places, whose floats round apart.
        Vec3 p = o == &root ? o->position() - origin : o->localPosition();
        auto near = [](float v) { return std::round(v * 1000.f) / 1000.f; };
        p = {near(p.x), near(p.y), 0};
        nlohmann::json d = {{"name", o->name()},
                            {"tag", o->tag()},
                            {"activeSelf", o->activeSelf()},
                            {"active", o->activeInHierarchy()},
                            {"destroyed", o->isDestroyed()},
                            {"pos", {p.x, p.y}},
                            {"euler", {o->localEulerAngles().x, o->localEulerAngles().y, o->localEulerAngles().z}},
                            {"scale", {o->localScale().x, o->localScale().y}},
                            {"children", o->children().size()},
                            {"tweening", tweens.isTweening(*o)}};
        for (auto& c : o->components()) {
            nlohmann::json f = c->classInfo() ? c->classInfo()->writeFields(*c) : nlohmann::json::object();
            for (auto& [k, v] : f.items())
                if (v.is_object() && v.contains("ref")) v = "ref to " + placeOf(v["ref"].get<std::uint64_t>());
            f["class"] = c->className();
            f["enabled"] = c->enabled();
            if (auto* col = dynamic_cast<Collider*>(c.get())) f["registered"] = col->isRegistered();
            if (auto* rb = dynamic_cast<RigidBody*>(c.get())) f["simulated"] = rb->isSimulated();
            d["components"].push_back(f);
        }
        out.push_back(d);
    }
    return out.dump(1);
}

}  // namespace eng::test
