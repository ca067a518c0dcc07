// Ten seconds of play at 60 frames a second: Nuko holds the machine gun on a wave of 20 enemies
// bobbing across its line of fire. Reports the frame cost and the heap allocations per frame
// after the first second (the pools are full by then), counted by replacing the global
// operator new in this program.
//
// Two waves: stand-ins (a trigger on a kinematic body and a hit counter: what the shots meet)
// and the real health handlers (ManejadorSaludBit with health that never runs out).
//
// Finding an allocation: WEAPONS_BENCH_TRACE_FRAME=k makes every allocation of measured frame k
// call allocEnMarco(), a function to break on:
//     WEAPONS_BENCH_TRACE_FRAME=100 gdb -batch -ex 'break allocEnMarco' -ex run -ex 'bt 12'
//         -ex c ... --args bench_weapons_bench --benchmark_filter=StandIns

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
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
#include "game/enemies/ManejadoresSalud.h"
#include "game/weapons/ArmasEstado.h"
#include "game/weapons/DisparoSelectivoIphone.h"
#include "game/weapons/SliderAmmo.h"

#include "bench/alloc_counter.h"

namespace {

constexpr float kDt = 1.f / 60.f;
constexpr int kFramesWarm = 60;      // the first second
constexpr int kFramesMedidos = 540;  // the nine after it
constexpr int kEnemigos = 20;
constexpr int kSaludEterna = 1 << 30;

// What a stand-in does with a shot: counts it (the shot goes back to its pool by itself).
class Diana : public eng::Component {
public:
    int golpes = 0;
    void onTriggerEnter(eng::Collider& o) override {
        if (o.compareTag("ArmaNuko")) ++golpes;
    }
};

// Bobs up and down across the line of fire.
class Vaiven : public eng::Component {
public:
    float fase = 0, amplitud = 3, rapidez = 1.3f;
    void fixedUpdate() override {
        if (auto* rb = get<eng::RigidBody>())
            rb->velocity = {0, amplitud * rapidez * std::cos(float(world().time()) * rapidez + fase), 0};
    }
};

struct Plantilla {
    const char *nombre, *tag, *sprite;
    float aceleracion, ratio, vida;
};
constexpr Plantilla kPlantillas[nuko::kNumeroArmas] = {
    {"BalaPistolaNuko", "ArmaNuko", "shot_pistol", 70, 0.25f, 0.8f},
    {"BalaTriple", "ArmaNuko", "shot_triple", 55, 0.35f, 0.9f},
    {"BalaMetralleta", "ArmaNuko", "shot_machine", 75, 0.1f, 0.8f},
    {"BalaMiniMetralleta", "ArmaNuko", "shot_minimachine", 65, 0.05f, 0.6f},
    {"BalaLanzallamas", "Lanzallamas", "shot_flame", 28, 0.03f, 0.45f},
    {"BalaPelota", "BalaPelota", "shot_ball", 22, 0.6f, 2.5f},
};

struct Nivel {
    eng::World world;
    nuko::DisparoSelectivoIphone* armas = nullptr;
    std::vector<Diana*> dianas;
    std::vector<nuko::ManejadorSaludBit*> manejadores;

    explicit Nivel(bool manejadores) {
        nuko::SaveData(world).set(nuko::SaveKeys::TrajeNuko, "Normal");
        eng::Object* cam = world.createObject("CamaraNuko");
        cam->setPosition({0, 0, -10});
        cam->add<eng::Camera>()->orthographicSize = 13.5f;
        world.createObject("DibujadorCorazones")->add<nuko::DibujadorCorazones>();

        eng::Object* barra = world.createDetached("SliderAmmo", nullptr);
        auto* slider = barra->add<eng::UiSlider>();
        slider->interactable = false;
        slider->value = 1;
        barra->add<nuko::SliderAmmo>();
        world.activateNew(barra);

        std::vector<eng::ObjectRef> plantillas;
        for (const Plantilla& p : kPlantillas) {
            eng::Object* t = world.createObject(p.nombre);
            t->setActive(false);
            t->setTag(p.tag);
            auto* s = t->add<eng::SpriteRenderer>();
            s->sprite = eng::SpriteRef(p.sprite);
            s->size = {0.8f, 0.3f};
            auto* c = t->add<eng::BoxCollider>();
            c->size = {0.8f, 0.3f, 0};
            c->isTrigger = true;
            t->add<eng::RigidBody>();
            auto* e = t->add<nuko::ArmasEstado>();
            e->Tipo = nuko::TiposDisparo(&p - kPlantillas);
            e->Aceleracion = p.aceleracion;
            e->RatioDisparo = p.ratio;
            e->ntime = p.vida;
            plantillas.emplace_back(t);
        }

        eng::Object* nuko = world.createDetached("Nuko", nullptr);
        nuko->setTag("Player");
        nuko->setPosition({-20, 0, 0});
        nuko->add<eng::CharacterController>();
        nuko->add<eng::SpriteRenderer>()->size = {2.5f, 2.5f};
        nuko->add<eng::AudioSource>();
        eng::Object* boca = world.createDetached("PuntoDisparo", nuko);
        boca->setLocalPosition({1.5f, 0.5f, 0});
        eng::Object* mano = world.createDetached("ArmaNukoMano", nuko);
        mano->add<eng::SpriteRenderer>()->sprite = eng::SpriteRef("weapon_hand_pistol");
        eng::Object* destello = world.createDetached("DestelloDisparo", nuko);
        auto* flash = destello->add<eng::ParticleEmitter>();
        flash->playOnAwake = false;
        flash->looping = false;
        flash->duration = 0.06f;
        flash->burstCount = 4;
        flash->rate = 0;
        armas = nuko->add<nuko::DisparoSelectivoIphone>();
        armas->Armas = plantillas;
        armas->PuntoDisparo = armas->PuntoDisparo2 = armas->PuntoDisparo3 = armas->PuntoDisparoMetralleta = boca;
        armas->ArmaNuko = mano;
        armas->DestelloDisparo = flash;
        for (const char* s : {"shot", "shot_flame", "shot_machine", "shot_spike", "shot_ball"}) armas->ClipDisparo.emplace_back(s);
        world.activateNew(nuko);

        for (int i = 0; i < kEnemigos; ++i) {
            eng::Object* e = world.createDetached("Enemigo" + std::to_string(i), nullptr);
            e->setTag("Enemigo");
            e->setPosition({-6.f + 1.4f * float(i), 0.5f, 0});
            auto* look = e->add<eng::SpriteRenderer>();
            look->sprite = eng::SpriteRef("enemy_bit_1");
            look->size = {1.2f, 1.2f};
            auto* c = e->add<eng::BoxCollider>();
            c->size = {1.2f, 1.2f, 0};
            c->isTrigger = true;
            e->add<eng::RigidBody>()->isKinematic = true;
            auto* v = e->add<Vaiven>();
            v->fase = 0.7f * float(i);
            if (manejadores) {
                auto* h = e->add<nuko::ManejadorSaludBit>();
                h->Salud = kSaludEterna;
                this->manejadores.push_back(h);
            } else {
                dianas.push_back(e->add<Diana>());
            }
            world.activateNew(e);
        }
    }

    void frame() {
        // A special weapon runs out now and then; take the machine gun again at once.
        if (armas->NumeroDeArma != int(nuko::TiposDisparo::Metralleta)) armas->CambiarArma(int(nuko::TiposDisparo::Metralleta));
        world.frame(kDt);
    }
};

void correr(benchmark::State& state, bool manejadores) {
    Nivel n(manejadores);
    n.world.frame(kDt);
    n.armas->CambiarArma(int(nuko::TiposDisparo::Metralleta));
    n.world.system<eng::InputSystem>().touchDown(0, {960, 360});  // held for the whole run
    for (int i = 0; i < kFramesWarm; ++i) n.frame();

    const char* traza = std::getenv("WEAPONS_BENCH_TRACE_FRAME");
    const int marco = traza ? std::atoi(traza) : -1;
    std::vector<std::uint64_t> porMarco;
    porMarco.reserve(kFramesMedidos);
    int rearmes = 0;
    for (auto _ : state) {
        const bool rearma = n.armas->NumeroDeArma != int(nuko::TiposDisparo::Metralleta);
        rearmes += rearma;
        gTrace.store(int(porMarco.size()) == marco);
        const std::uint64_t antes = gAllocs.load();
        n.frame();
        porMarco.push_back(gAllocs.load() - antes);
        gTrace.store(false);
    }
    std::uint64_t total = 0, maximo = 0;
    int conAlloc = 0;
    for (std::uint64_t a : porMarco) {
        total += a;
        maximo = std::max(maximo, a);
        conAlloc += a > 0;
    }
    int golpes = 0;
    for (Diana* d : n.dianas) golpes += d->golpes;
    for (nuko::ManejadorSaludBit* h : n.manejadores) golpes += (kSaludEterna - h->Salud) / std::max(1, h->Danyo);
    const double frames = double(porMarco.size());
    state.counters["allocs_per_frame"] = double(total) / frames;
    state.counters["max_allocs_frame"] = double(maximo);
    state.counters["frames_with_allocs"] = double(conAlloc);
    state.counters["rearms"] = rearmes;
    state.counters["hits"] = golpes;
}

void BM_MachineGunIntoStandIns(benchmark::State& state) { correr(state, false); }
void BM_MachineGunIntoHealthHandlers(benchmark::State& state) { correr(state, true); }

BENCHMARK(BM_MachineGunIntoStandIns)->Iterations(kFramesMedidos)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MachineGunIntoHealthHandlers)->Iterations(kFramesMedidos)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
