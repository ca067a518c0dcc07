#pragma once
// A small boss arena for the boss tests: Nuko (controller, animator, hearts, a weapon
// controller), the main camera with the level music, the score keeper, the countdown "Crono",
// and a helper for the shots of Nuko's that hit the boss.

#include <memory>
#include <string>

#include "engine/assets/scene_loader.h"
#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/physics/collider.h"
#include "engine/render/render_system.h"
#include "engine/render/text_label.h"
#include "game/core/Cronometro.h"
#include "game/core/ManejadorNiveles.h"
#include "game/weapons/DisparoSelectivoIphone.h"
#include "tests/game/player/player_test_util.h"

namespace nuko::boss_test {

struct Arena : player_test::Level {
    eng::Object* camara = nullptr;
    eng::AudioSource* musica = nullptr;
    ManejadorNiveles* niveles = nullptr;
    Cronometro* crono = nullptr;
    DisparoSelectivoIphone* disparo = nullptr;

    Arena() {
        world.system<eng::AudioSystem>().open(true);
        camara = world.createObject("CamaraNuko");
        camara->add<eng::Camera>()->orthographicSize = 13.5f;
        camara->setPosition({0, 0, -10});
        musica = camara->add<eng::AudioSource>();
        musica->setClip(eng::ClipRef("boss1"));
        musica->setLoop(true);
        musica->play();
        niveles = world.createObject("ManejadorNiveles")->add<ManejadorNiveles>();
        eng::Object* c = world.createObject("Crono");
        c->add<eng::TextLabel>();
        crono = c->add<Cronometro>();
        crono->seconds = 80;
        disparo = nuko->add<DisparoSelectivoIphone>();
        control->Gravedad = 0;  // there is no ground here: he stays at his height
    }

    // A shot of Nuko's (or another tag) entering the boss's trigger volume.
    void golpe(eng::Component& boss, std::string_view tag = "ArmaNuko") {
        eng::Object* bala = world.createObject("BalaPistolaNuko(Clone)");
        bala->setTag(std::string(tag));
        auto* col = bala->add<eng::BoxCollider>();
        col->isTrigger = true;
        boss.onTriggerEnter(*col);
        world.destroy(bala);
    }
    int sonado(const char* clip) { return world.system<eng::AudioSystem>().engine().playCounts()[clip]; }
    int copias(const std::string& nombre) {
        int n = 0;
        for (eng::Object* o : world.allObjects())
            if (o->name() == nombre && !o->isDestroyed()) ++n;
        return n;
    }
};

// A template made in memory: one object with a tag and the named components and their fields.
inline eng::TemplateRef plantilla(const std::string& nombre, const std::string& tag,
                                  const std::vector<std::pair<std::string, eng::Json>>& clases) {
    auto t = std::make_shared<eng::TemplateData>();
    t->name = nombre;
    t->root.name = nombre;
    t->root.tag = tag;
    for (const auto& [c, campos] : clases) t->root.components.push_back({eng::Registry::instance().find(c), true, campos});
    return eng::TemplateRef(nombre, t);
}

}  // namespace nuko::boss_test
