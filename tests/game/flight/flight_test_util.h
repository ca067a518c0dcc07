/*
 * Builds a whole flight scene in the constructor of Vuelo and keeps pointers to the parts a test
 * wants to drive or inspect. Parts that need their fields set first are created detached, filled
 * in and then activated, with the ship last, when the rest of the stage is in the world. The two
 * recorders stand behind the game's result and score interfaces and only note the calls they get.
 * A test usually builds the stage, calls go() to get past the countdown, places things with
 * ahead() and reads the recorders or plays().
 */
#pragma once
// A small flight stage for the flight tests: the ship with its controller, clips and body, the
// fuel bar, the countdown and cover images, the pause button, the star icons, the meteor pool,
// and on "FinEscena" and the score label two recorders taking the results' and the running
// score's roles.

#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/ui.h"
#include "game/flight/BarraNave.h"
#include "game/flight/ControlNave.h"
#include "game/flight/ScriptControlEstrellas.h"
#include "game/pickups/PoolMeteorito.h"
#include "game/shared/BonusResults.h"
#include "game/shared/FlightScore.h"
#include "game/shared/SaveData.h"
#include "tests/game/game_test_util.h"

namespace nuko::flight_test {

constexpr float kDt = 1.f / 60.f;

// The stage's results as the ship's parts reach them: what they were told.
class ResultadosDePrueba : public eng::Component, public BonusResults {
public:
    // Only the last number of stars told is kept, while finales counts calls, so a finish reported
    // twice shows up as 2.
    int estrellas = 0;
    int finales = 0;
    void setEstrellas(int n) override { estrellas = n; }
    void ActivarFinal() override { ++finales; }
    ENG_NO_FIELDS(ResultadosDePrueba)
};

class PuntuacionDePrueba : public eng::Component, public FlightScore {
public:
    // Counters rather than flags, so a test can tell a repeated start or end from a single one.
    int comienzos = 0, finales = 0;
    void ComenzarScore() override { ++comienzos; }
    void TerminarScore() override { ++finales; }
    ENG_NO_FIELDS(PuntuacionDePrueba)
};

struct Vuelo : game_test::Escena {
    eng::Object* camera = nullptr;
    eng::Object* ship = nullptr;
    ControlNave* nave = nullptr;
    eng::AnimatedSprite* clips = nullptr;
    eng::UiSlider* slider = nullptr;
    BarraNave* barra = nullptr;
    eng::UiImage* countdown = nullptr;
    eng::UiImage* blackout = nullptr;
    eng::UiImage* pause = nullptr;
    ResultadosDePrueba* results = nullptr;
    PuntuacionDePrueba* score = nullptr;
    ScriptControlEstrellas* stars = nullptr;
    std::vector<eng::Object*> icons;

    // Both arguments are written to the ship before it wakes, so changing them on nave afterwards
    // is not the same as passing them here.
    explicit Vuelo(bool boss = false, float speed = 8) {
        world.system<eng::AudioSystem>().open(true);
        camera = world.createObject("CamaraNuko");
        camera->setTag("MainCamera");
        camera->add<eng::Camera>();
        camera->setPosition({17, 2, -10});

        blackout = world.createObject("FundidoNegro")->add<eng::UiImage>();
        blackout->color = eng::Color::black();
        countdown = world.createObject("CountDownText")->add<eng::UiImage>();
        pause = world.createObject("Pause")->add<eng::UiImage>();
        pause->setEnabled(false);

        eng::Object* fin = world.createObject("FinEscena");
        results = fin->add<ResultadosDePrueba>();
        eng::Object* label = world.createObject("GuiScore");
        score = label->add<PuntuacionDePrueba>();

        // Detached so that the bar wakes with a full slider, its score object set and its own
        // behaviour switched off.
        eng::Object* fuel = world.createDetached("SliderFuel", nullptr);
        slider = fuel->add<eng::UiSlider>();
        slider->setValue(1);
        barra = fuel->add<BarraNave>();
        // This takes the label object, not the recorder on it. The ship gets the same object
        // below, so calls from either are counted in the one PuntuacionDePrueba.
        barra->ScriptScore = label;
        barra->setEnabled(false);
        world.activateNew(fuel);

        eng::Object* explosion = world.createObject("ExplosionMeteoritoPlantilla");
        explosion->add<eng::SpriteRenderer>();
        // Kept inactive because it is only the template handed to the pool.
        explosion->setActive(false);
        eng::Object* pool = world.createDetached("PoolMuerteMeteorito", nullptr);
        pool->add<PoolMeteorito>()->Explosion = explosion;
        world.activateNew(pool);

        eng::Object* admin = world.createDetached("AdministradorEstrellas", nullptr);
        stars = admin->add<ScriptControlEstrellas>();
        for (int i = 0; i < 3; ++i) {
            icons.push_back(world.createObject("Estrella", camera));
            icons.back()->add<eng::SpriteRenderer>();
            // The same object goes into both lists in the same order, so icons[i] is the star at
            // Estrella[i].
            stars->Estrella.emplace_back(icons.back());
        }
        world.activateNew(admin);

        ship = world.createDetached("Nave", nullptr);
        ship->setTag("Player");
        auto* box = ship->add<eng::BoxCollider>();
        box->size = {3, 1.4f, 0};
        auto* body = ship->add<eng::RigidBody>();
        body->freezeRotation = true;
        clips = ship->add<eng::AnimatedSprite>();
        for (const char* n : {"Vuelo", "Golpe"}) {
            eng::SpriteClip c;
            c.name = n;
            c.frames = {eng::SpriteRef("ship_1"), eng::SpriteRef("ship_2")};
            c.fps = 10;
            // The name is turned into a std::string because comparing two char pointers would
            // compare addresses. Only "Vuelo" loops; "Golpe" plays its two frames once, 0.2 s at
            // 10 fps.
            c.loop = std::string(n) == "Vuelo";
            clips->clips.push_back(c);
        }
        clips->defaultClip = "Vuelo";
        nave = ship->add<ControlNave>();
        nave->IsBoss = boss;
        nave->Velocidad = speed;
        game_test::ponerCuentaAtras(*nave);
        nave->ScriptScore = label;
        world.activateNew(ship);
    }

    void go() {
        // Gives up after 600 frames without reporting it, so a test that depends on the start
        // should check nave->Started.
        for (int i = 0; i < 600 && !nave->Started; ++i) frame();
    }
    // An object with a trigger the ship can fly into, `dx` ahead of it.
    eng::Object* ahead(const char* name, float dx, float radius = 0.8f) {
        // The object is returned still detached: the caller adds what it needs and must then pass
        // it to activateNew, or the ship will find nothing there.
        eng::Object* o = world.createDetached(name, nullptr);
        // The distance runs from centre to centre at the moment of the call. With dx = 5 and the
        // default radius, the gap to the ship's 3-unit box is 5 - 1.5 - 0.8 = 2.7.
        o->setPosition(ship->position() + eng::Vec3{dx, 0, 0});
        auto* c = o->add<eng::CircleCollider>();
        c->radius = radius;
        c->isTrigger = true;
        return o;
    }

    int plays(const char* clip) {
        auto counts = world.system<eng::AudioSystem>().engine().playCounts();
        // Looks the clip up without adding an entry, and one that never played counts as 0.
        auto it = counts.find(clip);
        return it == counts.end() ? 0 : it->second;
    }
};

}  // namespace nuko::flight_test
