#pragma once
// Finding the behaviours that take a role (BossRole, PlayerControl, ...): a caller that must
// not know the concrete class walks the role instead. On one object, `object.get<Role>()`
// finds it (the first live behaviour taking the role).

#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace nuko {

// Calls `tell(role)` for every live behaviour that takes the role on an active object, enabled
// or not, in creation order of the objects. The set is taken first, so a call may create or
// destroy anything; one destroyed meanwhile is skipped. Walks the scene: for rare moments (a
// death, a revive), never per frame.
template <class Role, class F> void forEachWithRole(eng::World& world, F&& tell) {
    std::vector<std::shared_ptr<eng::Component>> found;
    for (eng::Object* o : world.allObjects()) {
        if (o->isDestroyed() || !o->activeInHierarchy()) continue;
        for (const auto& c : o->components())
            if (!c->isDestroyed() && dynamic_cast<Role*>(c.get())) found.push_back(c);
    }
    for (const auto& c : found)
        if (!c->isDestroyed()) tell(*dynamic_cast<Role*>(c.get()));
}

// The first live behaviour taking the role on an active object, in creation order of the
// objects; null when there is none. Walks the scene: for rare moments, never per frame.
template <class Role> Role* firstWithRole(eng::World& world) {
    for (eng::Object* o : world.allObjects())
        if (!o->isDestroyed() && o->activeInHierarchy())
            if (auto* role = o->get<Role>()) return role;
    return nullptr;
}

}  // namespace nuko
