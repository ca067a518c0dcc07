#pragma once
// A small on-foot level for the enemy tests: a camera at the origin (it sees 48 x 27 units), the
// score keeper, the hearts controller, Nuko, and the three death-effect pools, each with a
// template that gives itself back. Shots are stand-ins: an object with the shot's tag and copy
// name and a trigger box, moved onto the enemy.

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/assets/scene_loader.h"
#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/DibujadorCorazones.h"
#include "game/core/ExplosionRevivir.h"
#include "game/core/ManejadorNiveles.h"
#include "game/shared/SaveData.h"
#include "game/enemies/ManejadoresSalud.h"
#include "game/enemies/PoolEnemigos.h"
#include "game/pickups/PoolDiamantes.h"
#include "game/pickups/PoolMeteorito.h"

namespace nuko::enemies_test {

constexpr float kDt = 0.02f;  // one physics step a frame

inline constexpr eng::Vec3 kEnPantalla{5, 0, 0};
inline constexpr eng::Vec3 kFuera{100, 0, 0};

// Registers T under the name of a behaviour another part of the game provides, unless the real
// one exists. Either way the name can then be added with addComponent.
template <class T>
void standIn(const char* name) {
    if (eng::Registry::instance().find(name)) return;
    eng::detail::Registrar(eng::detail::makeClassInfo<T>(name), {});
}

struct Nivel {
    eng::World world;
    SaveData save{world};
    eng::Object* camara = nullptr;
    ManejadorNiveles* niveles = nullptr;
    DibujadorCorazones* corazones = nullptr;
    eng::Object* nuko = nullptr;
    PoolEnemigos* muertes = nullptr;
    PoolDiamantes* diamantes = nullptr;
    PoolMeteorito* meteoritos = nullptr;

    Nivel() {
        world.system<eng::AudioSystem>().open(true);
        camara = world.createObject("CamaraNuko");
        camara->add<eng::Camera>()->orthographicSize = 13.5f;
        niveles = world.createObject("ManejadorNiveles")->add<ManejadorNiveles>();
        corazones = world.createObject("DibujadorCorazones")->add<DibujadorCorazones>();
        nuko = world.createObject("Nuko");
        nuko->setTag("Player");
        nuko->setPosition({-20, -20, 0});
        nuko->add<eng::SpriteRenderer>()->sprite = eng::SpriteRef("nuko_idle_1");
        nuko->add<eng::BoxCollider>();
        muertes = pool<PoolEnemigos>("PoolMuerteEnemigo", "MuerteEnemigo");
        diamantes = pool<PoolDiamantes>("PoolDiamantes", "MuerteDiamante");
        meteoritos = pool<PoolMeteorito>("PoolMuerteMeteorito", "MuerteMeteorito");
    }

    template <class P>
    P* pool(const char* nombre, const char* plantilla) {
        eng::Object* t = world.createObject(plantilla);
        t->add<PoolMuerteEnemigo>();
        t->setActive(false);
        eng::Object* o = world.createObject(nombre);
        o->setActive(false);
        P* p = o->add<P>();
        p->Explosion = t;
        o->setActive(true);
        return p;
    }

    // An enemy with a sprite, a trigger box, the revive-blast receiver and the handler `clase`,
    // built whole before it wakes (as the scene loader does). `ajustar` sets fields first.
    template <class F>
    eng::Object* enemigo(const std::string& clase, eng::Vec3 at, F&& ajustar) {
        eng::Object* e = world.createDetached(clase, nullptr);
        e->setTag("Enemigo");
        e->setPosition(at);
        e->add<eng::SpriteRenderer>()->sprite = eng::SpriteRef("stardust");
        e->add<eng::BoxCollider>()->isTrigger = true;
        e->add<ExplosionRevivir>();
        auto* h = dynamic_cast<ManejadorSalud*>(e->addComponent(clase));
        if (h) {
            h->SoundEnemyHurt = eng::ClipRef("hurt");
            h->SoundEnemyDie = eng::ClipRef("explosion");
            ajustar(*h);
        }
        world.activateNew(e);
        return e;
    }
    eng::Object* enemigo(const std::string& clase, eng::Vec3 at = kEnPantalla) {
        return enemigo(clase, at, [](ManejadorSalud&) {});
    }

    // A stand-in shot: tag, copy name and a trigger box, 3 units left of `to`.
    eng::Object* disparo(std::string_view tag, eng::Vec3 to, const char* nombre = "BalaPistolaNuko(Clone)") {
        eng::Object* d = world.createObject(nombre);
        d->setTag(std::string(tag));
        d->setPosition(to + eng::Vec3{-3, 0, 0});
        d->add<eng::BoxCollider>()->isTrigger = true;
        return d;
    }
    // One shot of that tag flies into the enemy and is gone again.
    void golpear(eng::Object* e, std::string_view tag = "ArmaNuko") {
        eng::Object* d = disparo(tag, e->position());
        frame();
        d->setPosition(e->position());
        frame();
        world.destroy(d);
        frame();
    }

    void frame() { world.frame(kDt); }
    void run(double seconds) {
        for (int i = 0, n = int(seconds / kDt + 0.5); i < n; ++i) frame();
    }
    int played(const char* clip) { return world.system<eng::AudioSystem>().engine().playCounts()[clip]; }
};

// A template made in memory: one object with the named components and their fields.
inline eng::TemplateRef plantilla(const std::string& nombre, const std::vector<std::pair<std::string, eng::Json>>& clases) {
    auto t = std::make_shared<eng::TemplateData>();
    t->name = nombre;
    t->root.name = nombre;
    for (const auto& [c, campos] : clases)
        t->root.components.push_back({eng::Registry::instance().find(c), true, campos});
    return eng::TemplateRef(nombre, t);
}

inline ManejadorSalud* manejador(eng::Object* e) { return e ? e->get<ManejadorSalud>() : nullptr; }

}  // namespace nuko::enemies_test
