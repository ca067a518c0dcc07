#pragma once
// A small on-foot level for the weapon tests, built in code from the real components: a camera,
// the ammunition bar "SliderAmmo" with its "Empty" sign, the weapon icon, the hearts controller,
// Nuko (tag "Player") with his weapon controller, muzzles, hand weapon and side-gun sprite, and
// the six projectile templates (switched off, as in a scene). Nuko's player controller is added
// only when asked for; without it the weapon reads touches from the first frame.

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particles.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/ui.h"
#include "game/core/DibujadorCorazones.h"
#include "game/shared/SaveData.h"
#include "game/shared/Breed.h"
#include "game/player/ControlNukoIphone.h"
#include "game/weapons/ArmasEstado.h"
#include "game/weapons/DisparoSelectivoIphone.h"
#include "game/weapons/SliderAmmo.h"

namespace nuko::weapons_test {

constexpr float kDt = 1.f / 60.f;

// What the templates of the six weapons are made of in these tests.
struct PlantillaArma {
    const char* nombre;
    const char* tag;
    float aceleracion, ratio, vida;
};
inline constexpr std::array<PlantillaArma, kNumeroArmas> kPlantillas{{
    {"BalaPistolaNuko", "ArmaNuko", 70, 0.25f, 0.8f},
    {"BalaTriple", "ArmaNuko", 50, 0.3f, 0.9f},
    {"BalaMetralleta", "ArmaNuko", 75, 0.1f, 0.8f},
    {"BalaMiniMetralleta", "ArmaNuko", 65, 0.05f, 0.6f},
    {"BalaLanzallamas", "Lanzallamas", 28, 0.03f, 0.45f},
    {"BalaPelota", "BalaPelota", 20, 0.6f, 2.5f},
}};

// The sound of each weapon, by the ClipDisparo indices.
inline const std::vector<std::string> kSonidos{"shot", "shot_flame", "shot_machine", "shot_spike", "shot_ball"};

struct Options {
    std::string traje = "Normal";  // "" writes nothing
    bool conControl = false;       // add Nuko's player controller
    int cantidadBullets = 0;       // the scene's side guns
    float aceleracionPistola = kPlantillas[0].aceleracion;  // pooled copies keep the first speed
};

struct Nivel {
    eng::World world;
    SaveData save{world};
    eng::Object* camera = nullptr;
    eng::UiSlider* slider = nullptr;
    SliderAmmo* bar = nullptr;
    eng::UiImage* empty = nullptr;
    eng::UiImage* icon = nullptr;
    DibujadorCorazones* hearts = nullptr;
    eng::Object* nuko = nullptr;
    DisparoSelectivoIphone* armas = nullptr;
    ControlNukoIphone* control = nullptr;
    eng::ParticleEmitter* flash = nullptr;
    eng::SpriteRenderer* compl_ = nullptr;  // the side-gun sprite
    eng::SpriteRenderer* hand = nullptr;
    std::array<eng::Object*, kNumeroArmas> plantillas{};

    // Before the level is built: the save store is set by the tests through `preparar`.
    template <class Preparar>
    Nivel(Options o, Preparar preparar) {
        if (!o.traje.empty()) save.set(SaveKeys::TrajeNuko, o.traje);
        preparar(save);
        build(o);
    }
    explicit Nivel(Options o = {}) : Nivel(o, [](SaveData&) {}) {}

    void build(const Options& o) {
        camera = world.createObject("CamaraNuko");
        camera->setPosition({0, 0, -10});
        camera->add<eng::Camera>()->orthographicSize = 13.5f;  // sees x -24..24, y -13.5..13.5

        hearts = world.createObject("DibujadorCorazones")->add<DibujadorCorazones>();

        eng::Object* sliderObj = world.createDetached("SliderAmmo", nullptr);
        slider = sliderObj->add<eng::UiSlider>();
        slider->value = 1;
        slider->interactable = false;  // a gauge, not a control
        bar = sliderObj->add<SliderAmmo>();
        bar->ClipAmmoFinal = eng::ClipRef("dry");
        eng::Object* sign = world.createDetached("Empty", sliderObj);
        empty = sign->add<eng::UiImage>();
        empty->setEnabled(false);
        bar->SpriteEmpty = empty;
        world.activateNew(sliderObj);
        icon = world.createObject(std::string(kIconoArma))->add<eng::UiImage>();

        for (int i = 0; i < kNumeroArmas; ++i) plantillas[std::size_t(i)] = plantilla(i);
        arma(0).Aceleracion = o.aceleracionPistola;

        nuko = world.createDetached("Nuko", nullptr);
        nuko->setTag("Player");
        nuko->setPosition({-20, 0, 0});
        nuko->add<eng::CharacterController>();
        nuko->add<eng::SpriteRenderer>()->size = {2, 2};
        nuko->add<eng::AudioSource>();
        auto child = [&](const char* name, eng::Vec3 at) {
            eng::Object* c = world.createDetached(name, nuko);
            c->setLocalPosition(at);
            return c;
        };
        eng::Object* p1 = child("PuntoDisparo", {1.5f, 0.5f, 0});
        eng::Object* p2 = child("PuntoDisparo2", {1.5f, 2, 0});
        eng::Object* p3 = child("PuntoDisparo3", {1.5f, 0, 0});
        eng::Object* pm = child("PuntoDisparoMetralleta", {1.5f, 0.5f, 0});
        eng::Object* arma = child("ArmaNukoMano", {0.7f, 1, 0});
        hand = arma->add<eng::SpriteRenderer>();
        hand->sprite = eng::SpriteRef("nuko_weapon_hand");
        hand->size = {1, 1};
        eng::Object* side = child("SpriteComplArma", {-0.2f, 1.5f, 0});
        compl_ = side->add<eng::SpriteRenderer>();
        compl_->setEnabled(false);
        flash = child("DestelloDisparo", {1.5f, 1, 0})->add<eng::ParticleEmitter>();
        flash->playOnAwake = false;
        flash->looping = false;
        std::vector<eng::Ref<eng::SpriteRenderer>> muestras;
        for (int i = 0; i < kNumeroArmas; ++i) {
            eng::Object* m = child(("Mano" + std::to_string(i)).c_str(), {});
            m->setActive(false);
            m->setLocalScale({1.f + float(i), 1, 1});
            auto* r = m->add<eng::SpriteRenderer>();
            r->sprite = eng::SpriteRef("hand_" + std::to_string(i));
            muestras.emplace_back(r);
        }

        if (o.conControl) {
            control = nuko->add<ControlNukoIphone>();
            control->ArmaNuko = arma;
            control->AnimArma = hand;
        }
        armas = nuko->add<DisparoSelectivoIphone>();
        armas->Armas.assign(plantillas.begin(), plantillas.end());
        armas->PuntoDisparo = p1;
        armas->PuntoDisparo2 = p2;
        armas->PuntoDisparo3 = p3;
        armas->PuntoDisparoMetralleta = pm;
        armas->ClipBloqueo = eng::ClipRef("empty");
        for (const std::string& s : kSonidos) armas->ClipDisparo.emplace_back(s);
        armas->DestelloDisparo = flash;
        armas->SpriteComplArma = compl_;
        armas->ArmaNuko = arma;
        armas->GUITexturasArmas = muestras;
        for (int i = 0; i < kNumeroArmas; ++i) armas->spriteArmas.emplace_back("icon_" + std::to_string(i));
        armas->CantidadBullets = o.cantidadBullets;
        world.activateNew(nuko);
    }

    // A projectile template as a scene holds it: switched off, a trigger on a body that the
    // physics moves, a sprite for visibility.
    eng::Object* plantilla(int i) {
        const PlantillaArma& p = kPlantillas[std::size_t(i)];
        eng::Object* t = world.createObject(p.nombre);
        t->setActive(false);
        t->setTag(p.tag);
        auto* sprite = t->add<eng::SpriteRenderer>();
        sprite->sprite = eng::SpriteRef("particle_soft");
        sprite->size = {0.4f, 0.4f};
        t->add<eng::CircleCollider>()->radius = 0.2f;
        t->get<eng::CircleCollider>()->isTrigger = true;
        t->add<eng::RigidBody>();
        auto* e = t->add<ArmasEstado>();
        e->Tipo = TiposDisparo(i);
        e->Aceleracion = p.aceleracion;
        e->RatioDisparo = p.ratio;
        e->ntime = p.vida;
        return t;
    }
    ArmasEstado& arma(int i) { return *plantillas[std::size_t(i)]->get<ArmasEstado>(); }

    // A solid or trigger box somewhere in the level, tagged as asked.
    eng::Object* caja(const std::string& name, eng::Vec3 at, eng::Vec2 size, bool trigger, const std::string& tag = "") {
        eng::Object* o = world.createObject(name);
        o->setPosition(at);
        if (!tag.empty()) o->setTag(tag);
        auto* c = o->add<eng::BoxCollider>();
        c->size = {size.x, size.y, 0};
        c->isTrigger = trigger;
        return o;
    }

    // ---- input (logical pixels; the height does not matter to the weapons)
    eng::InputSystem& input() { return world.system<eng::InputSystem>(); }
    void press(int id, float x = 960) { input().touchDown(id, {x, 360}); }
    void release(int id) { input().touchUp(id); }
    // A tap that begins this frame and ends the next.
    void tap(int id, float x = 960) {
        press(id, x);
        frame();
        release(id);
        frame();
    }

    void frame(float dt = kDt) { world.frame(dt); }
    void run(double seconds, float dt = kDt) {
        for (int i = 0, n = int(seconds / dt + 0.5); i < n; ++i) frame(dt);
    }

    // ---- what happened
    std::shared_ptr<BreedPool> pool(std::string_view name) { return Breed::Instance().Get(name); }
    int activos(std::string_view name) {
        auto p = pool(name);
        return p ? p->GetActiveCount() : -1;
    }
    const std::vector<eng::PlayRecord>& sounds() { return world.system<eng::AudioSystem>().engine().log(); }
    int played(const std::string& clip) {
        const auto& log = sounds();
        return int(std::count_if(log.begin(), log.end(), [&](const eng::PlayRecord& r) { return r.clip == clip; }));
    }
    // The copies of a template now in the world (active, not marked for destruction).
    std::vector<eng::Object*> copias(const std::string& nombre) {
        std::vector<eng::Object*> out;
        for (eng::Object* o : world.allObjects())
            if (o->name() == nombre + "(Clone)" && o->activeInHierarchy() && !o->isDestroyed()) out.push_back(o);
        return out;
    }
};

}  // namespace nuko::weapons_test
