#pragma once
// Finding the parts of a scene that behaviours talk to, by the names of SceneNames.h.

#include <string_view>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace eng {
class TextLabel;
}

namespace nuko {

// The component T on the first active object of that name; null when either is missing.
template <class T>
T* findOn(eng::World& world, std::string_view objectName) {
    eng::Object* o = world.find(objectName);
    return o ? o->get<T>() : nullptr;
}

eng::TextLabel* findLabel(eng::World& world, std::string_view objectName);

// Calls f(T&) on each live component T of `o` itself (not its children) where they are, with
// no list gathered first: for what runs on every frame or shot. f must not add components to
// `o` or take them away.
template <class T, class F>
void paraCada(const eng::Object& o, F&& f) {
    for (const auto& c : o.components())
        if (!c->isDestroyed())
            if (auto* t = dynamic_cast<T*>(c.get())) f(*t);
}

// Shows or hides a screen of the menu (nothing when the reference is empty).
void mostrarPantalla(const eng::ObjectRef& pantalla, bool on);

// The main camera's rotation (zero without a camera): what effects and shots are turned by.
eng::Vec3 mainCameraEuler(eng::World& world);

}  // namespace nuko
