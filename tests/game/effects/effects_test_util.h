#pragma once
// A small scene for the effect tests: a camera at the origin that sees 48 x 27 units, and props
// built whole before they wake (as the scene loader builds them), each with a sprite so that the
// camera can see it.

#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"

namespace nuko::effects_test {

constexpr float kDt = 1.f / 60.f;
inline constexpr eng::Vec3 kFuera{200, 0, 0};  // far outside the camera's view

struct Escena {
    eng::World world;
    eng::Object* camara = nullptr;

    Escena() {
        camara = world.createObject("Camara");
        camara->add<eng::Camera>()->orthographicSize = 13.5f;
    }

    // A prop at `at` with a sprite and the behaviour T, `ajustar(T&)` run before it wakes.
    template <class T, class F>
    T* prop(eng::Vec3 at, F&& ajustar, eng::Object* padre = nullptr) {
        eng::Object* o = world.createDetached("Prop", padre);
        o->setPosition(at);
        o->add<eng::SpriteRenderer>()->sprite = eng::SpriteRef("stardust");
        T* t = o->add<T>();
        ajustar(*t);
        world.activateNew(o);
        return t;
    }
    template <class T>
    T* prop(eng::Vec3 at = {}) {
        return prop<T>(at, [](T&) {});
    }

    void frames(int n, float dt = kDt) {
        for (int i = 0; i < n; ++i) world.frame(dt);
    }
    // Runs frames of `dt` until the game clock reads `segundos`.
    void hasta(double segundos, float dt = kDt) {
        while (world.time() + 1e-6 < segundos) world.frame(dt);
    }
};

}  // namespace nuko::effects_test
