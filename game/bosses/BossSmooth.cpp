/*
 * Runs a boss that flies beside Nuko and fires charged balls at him. WaitToStart holds everything
 * until Nuko has set off, then IniciarMovimiento makes the first ball and raises NukoEnabled,
 * which lets update work. From then on each update picks an attack by Comportamiento and steers
 * the body. Growing a ball is a tween, and its end calls RealizarDisparo or LanzarBola by name;
 * these routines launch the ball, wait, clean up and prepare the next. HaciendoBala is the shared
 * switch: up while a ball may grow, down from the moment it is fired. EnemyHealth changes the
 * phase from outside through CambiarEscudo and CambiarComportamiento.
 */
#include "game/bosses/BossSmooth.h"

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_system.h"
#include "engine/physics/rigid_body.h"
#include "game/bosses/EnemyHealth.h"
#include "game/core/DibujadorCorazones.h"
#include "game/player/ControlNukoIphone.h"
#include "game/shared/GameAudio.h"
#include "game/shared/SceneContract.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"
#include "game/weapons/DisparoSelectivoIphone.h"

namespace nuko {

// ---- creation and start

void BossSmooth::awake() {
    // The base goes first because it fills the references to the level keeper, the audio source
    // and Nuko.
    ComportamientoBoss::awake();
    mostrarEscudo(false);
    ScriptSalud = get<EnemyHealth>();
    if (eng::Object* n = nuko()) {
        PosNuko = n->position();
        AnimNuko = n->get<AnimationManager>();
        if (AnimationManager* a = AnimNuko.get()) a->AnimClip = AnimationManager::kQuieto;
    }
    IndiceEnemigos = 0;
    // The balls grow at the mouth; when a growth ends the boss fires (the message carries
    // where Nuko was when it began).
    HsBalaBoss = {{0.6f, 0.6f, 0.6f},
                  {.time = 1.1f, .easing = "easeInBack", .onCompleteMethod = "RealizarDisparo",
                   .onCompleteTarget = &object(), .onCompleteArg = eng::Json(PosNuko)}};
    HsBalaGrandeBoss = {{0.3f, 0.3f, 0.3f},
                        {.time = 1.4f, .easing = "easeInBack", .onCompleteMethod = "LanzarBola",
                         .onCompleteTarget = &object(), .onCompleteArg = eng::Json(PosNuko)}};
}

void BossSmooth::start() {
    SpriteBoss = getInChildren<eng::BoneRig>(true);
    startRoutine(&BossSmooth::WaitToStart);
}

// A missing Nuko or control counts as started, so the wait cannot hang on an absent player.
eng::Routine BossSmooth::WaitToStart() {
    // The fight begins a second after Nuko sets off: begun during his countdown, the boss
    // would run off the screen while he still stands there.
    co_await eng::WaitUntil([this] {
        eng::Object* n = nuko();
        auto* control = n ? n->get<ControlNukoIphone>() : nullptr;
        return !control || control->Started;
    });
    co_await eng::Seconds(kEsperaInicio);
    IniciarMovimiento();
}

void BossSmooth::onBecameVisible() {
    setEnabled(true);
    // BossBar is preferred; a scene that leaves it unset shows ObjetoHealthBar instead.
    mostrarPelea(BossBar ? BossBar.get() : ObjetoHealthBar.get());
}

void BossSmooth::onBecameInvisible() { setEnabled(false); }

// Runs at the first start and again after a revive. Nuko's control and shooting are switched on
// here as well, and update does nothing until NukoEnabled is set on the last line.
void BossSmooth::IniciarMovimiento() {
    if (eng::Object* n = nuko()) {
        if (auto* control = n->get<ControlNukoIphone>()) control->setEnabled(true);
        if (auto* disparo = n->get<DisparoSelectivoIphone>()) disparo->setEnabled(true);
    }
    Proyectile = crearBala("Proyectile", boca());
    NukoEnabled = true;
}

// ---- balls

eng::Vec3 BossSmooth::boca() const {
    // Without a mouth object, balls charge at the boss's own position.
    if (eng::Object* p = PuntoDisparo.get()) return p->position();
    return object().position();
}

// Refreshes PosNuko as a side effect. If Nuko cannot be found, the last height read is used, so
// aiming and steering still have a target.
float BossSmooth::alturaNuko() {
    if (eng::Object* n = nuko()) PosNuko = n->position();
    return PosNuko.y;
}

// Returns null when no ball template is set or nothing was created. Callers store the result in a
// reference and test it before use.
eng::Object* BossSmooth::crearBala(const char* nombre, eng::Vec3 en) {
    if (!proyectile) return nullptr;
    eng::World& w = world();
    eng::Object* bala = w.instantiate(proyectile, en, mainCameraEuler(w));
    if (!bala) return nullptr;
    bala->setName(nombre);
    // It passes through the boss's own volume.
    if (auto* physics = w.findSystem<eng::PhysicsSystem>())
        if (auto* mio = get<eng::Collider>())
            paraCada<eng::Collider>(*bala, [&](eng::Collider& suyo) { physics->ignoreCollision(*mio, suyo); });
    return bala;
}

void BossSmooth::lanzar(eng::Object* bala, eng::Vec3 velocidad) {
    if (!bala) return;
    if (auto* rb = bala->get<eng::RigidBody>()) rb->velocity = velocidad;
}

void BossSmooth::crecer(eng::Object* bala, const CrecimientoBala& c) {
    // Asked every frame: the tweens ignore a request identical to the one running, so the ball
    // grows once and the boss fires when it has grown.
    bala->setPosition(boca());
    eng::scaleAdd(*bala, c.escala, c.opciones);
}

// HaciendoBala picks between growing and having fired. SonidoBala1 makes the shot sound play once:
// it is cleared on every charging frame and set on the first frame after the flag drops.
void BossSmooth::DispararTriple() {
    if (HaciendoBala) {
        SonidoBala1 = false;
        if (eng::Object* bala = Proyectile.get()) crecer(bala, HsBalaBoss);
    } else if (!SonidoBala1) {
        playAtCamera(world(), SonidoDisparoBoss1);
        SonidoBala1 = true;
    }
}

// Called by name when the small ball's growth ends. The position passed in is ignored, and Nuko's
// height is read again at the moment of firing. One full cycle takes about 1.1 s of growth, 0.3 s
// of flight and 1.1 s of split balls, 2.5 s in all.
eng::Routine BossSmooth::RealizarDisparo(eng::Vec3) {
    HaciendoBala = false;
    const float v = proyectilevelocity;
    // The vertical speed equals the height gap, so the ball would reach his height in one second.
    // With the default speed of 12 and Nuko 3 above the mouth it leaves at (-12, 3), and splits
    // 0.3 s later about 3.6 further left and 0.9 higher.
    if (eng::Object* bala = Proyectile.get()) lanzar(bala, {-v, alturaNuko() - boca().y, 0});
    co_await eng::Seconds(kSeparar);

    // A ball that met something on the way is gone: then there is nothing to split.
    if (eng::Object* bala = Proyectile.get()) {
        const eng::Vec3 en = bala->position();
        Proyectile2 = crearBala("Proyectile2", en);
        Proyectile3 = crearBala("Proyectile3", en);
        Proyectile1 = crearBala("Proyectile1", en);
        // The three share the horizontal speed and differ only in climb: 0, 5 and -5. After their
        // 1.1 s the outer two are about 5.5 above and below the middle one.
        lanzar(Proyectile1.get(), {-v, 0, 0});
        lanzar(Proyectile2.get(), {-v, kAbanico, 0});
        lanzar(Proyectile3.get(), {-v, -kAbanico, 0});
        world().destroy(bala);
    }
    // The flag goes up before there is a ball to charge; growth resumes once the last line of this
    // routine has made one.
    HaciendoBala = true;
    co_await eng::Seconds(kVidaSeparadas);

    for (eng::ObjectRef* r : {&Proyectile1, &Proyectile2, &Proyectile3})
        if (eng::Object* o = r->get()) world().destroy(o);
    // The phase may have changed during the waits. Under the shield no ball is made here, because
    // ProtegerEscudo makes its own when it ends.
    if (Comportamiento == kTriple) Proyectile = crearBala("Proyectile", boca());
}

void BossSmooth::DispararBola() {
    // While the flag is down a big ball is in flight, and LanzarBola decides when the next may
    // charge.
    if (!HaciendoBala) return;
    // Covers a big ball that was lost before it was fired: a new one starts growing in its place.
    if (!Proyectile4) Proyectile4 = crearBala("Proyectile4", boca());
    if (eng::Object* bala = Proyectile4.get()) crecer(bala, HsBalaGrandeBoss);
}

eng::Routine BossSmooth::LanzarBola(eng::Vec3) {
    HaciendoBala = false;
    // With the default speed the big ball flies at -5 - 12 = -17, against -12 for the small one,
    // and is aimed the same way.
    if (eng::Object* bala = Proyectile4.get())
        lanzar(bala, {-kExtraBolaGrande - proyectilevelocity, alturaNuko() - boca().y, 0});
    co_await eng::Seconds(kVidaBolaGrande);

    if (eng::Object* bala = Proyectile4.get()) world().destroy(bala);
    // Emptied by hand so that the tests on Proyectile4 don't depend on the ball just destroyed.
    Proyectile4 = eng::ObjectRef();
    if (Comportamiento == kBolaGrande) {
        Proyectile4 = crearBala("Proyectile4", boca());
        HaciendoBala = true;
    }
}

// ---- phases

void BossSmooth::CambiarEscudo() {
    // Only the charging ball goes and the phase changes; the shield itself is raised by the next
    // update, which starts ProtegerEscudo if Escudo allows it.
    if (eng::Object* bala = Proyectile.get()) world().destroy(bala);
    Comportamiento = kEscudo;
}

void BossSmooth::CambiarComportamiento(int NuevoComportamiento) {
    eng::World& w = world();
    Comportamiento = NuevoComportamiento;
    if (eng::Object* bala = Proyectile.get()) w.destroy(bala);
    // Split balls already in flight get 1.5 s more instead of vanishing with the phase. A
    // RealizarDisparo still running may remove them sooner, 1.1 s after the split.
    for (eng::ObjectRef* r : {&Proyectile1, &Proyectile2, &Proyectile3})
        if (eng::Object* o = r->get()) w.destroy(o, kBorrarSeparadas);
    Proyectile4 = crearBala("Proyectile4", boca());
    HaciendoBala = true;
}

eng::Routine BossSmooth::ProtegerEscudo() {
    // Lowered before anything else: update stays in the kEscudo case every frame and would
    // otherwise start this routine again each time.
    Escudo = false;
    if (eng::Object* bala = Proyectile.get()) world().destroy(bala);
    levantarEscudo();

    if (!GrupoEnemigos.empty()) {
        // Only the first three groups take turns, or fewer if the list is shorter. Three groups go
        // 0, 1, 2, 0; two go 0, 1, 0. The check comes before the list is indexed, so an index set
        // from the scene is covered too.
        if (IndiceEnemigos > 2 || IndiceEnemigos < 0 || IndiceEnemigos >= int(GrupoEnemigos.size())) IndiceEnemigos = 0;
        eng::World& w = world();
        const eng::Vec3 aqui = object().position();
        // The group appears 16 to the left of the boss but at height 0, not at his height. An
        // empty slot summons nothing, yet still uses up its turn.
        if (const eng::TemplateRef& grupo = GrupoEnemigos[std::size_t(IndiceEnemigos)])
            w.instantiate(grupo, {aqui.x + kGrupoDelante, 0, 0}, mainCameraEuler(w));
        ++IndiceEnemigos;
    }

    co_await eng::Seconds(kTiempoEscudo);
    if (eng::AudioSource* audio = AudioJuego.get()) audio->stop();
    Comportamiento = kTriple;
    Proyectile = crearBala("Proyectile", boca());
    // The new ball charges: a big ball fired while the shield was up may have left the flag down.
    HaciendoBala = true;
    // Allows the next CambiarEscudo to raise a shield again.
    Escudo = true;
    mostrarEscudo(false);
}

// ---- every frame

void BossSmooth::update() {
    if (!NukoEnabled) return;
    // Called in every phase; it does nothing unless a shield is fading in.
    fundidoEscudo(world().deltaTime());
    switch (Comportamiento) {
        case kTriple: DispararTriple(); break;
        case kBolaGrande: DispararBola(); break;
        case kEscudo:
            if (Escudo) startRoutine(&BossSmooth::ProtegerEscudo);
            break;
        // A defeated boss lands here: it attacks no more but still moves below.
        default: break;
    }
    MoverBoss();
}

// The climb is proportional to the gap, so the boss eases towards Nuko's height: 4 units away it
// moves at 4 a second, 1 away at 1. The whole velocity is rewritten on each update while the fight
// runs.
void BossSmooth::MoverBoss() {
    const float dy = alturaNuko() - object().position().y;
    if (auto* rb = get<eng::RigidBody>()) rb->velocity = {speed, dy, 0};
}

// ---- a hit

SaludBoss* BossSmooth::salud() {
    if (!ScriptSalud) ScriptSalud = get<EnemyHealth>();
    return ScriptSalud.get();
}

void BossSmooth::destello() {
    destellarHuesos(SpriteBoss.get(), {{"body", 12}, {"patader01", 1}, {"patader02", 1}, {"pataizq01", 1},
                                       {"patader02", 1}});
    // Swells from 0.03 to 0.035 in 0.15 s; ColorEnemy waits that long and shrinks it back. The
    // depth scale is left as it is.
    eng::scaleTo(object(), {kEscalaGolpe, kEscalaGolpe, object().localScale().z},
                 {.time = kTiempoHinchar, .easing = "linear"});
    // A second hit within 0.15 s must cancel the earlier wait, or that one would shrink the boss
    // in the middle of the new swelling.
    stopRoutine(&BossSmooth::ColorEnemy);
    startRoutine(&BossSmooth::ColorEnemy);
}

eng::Routine BossSmooth::ColorEnemy() {
    co_await eng::Seconds(kTiempoHinchar);
    eng::scaleTo(object(), {kEscalaBase, kEscalaBase, object().localScale().z}, {.time = kTiempoHinchar, .easing = "linear"});
}

// ---- Nuko's death and revive

void BossSmooth::freezeAtDeath() {
    setEnabled(false);
    // Disabling ends the steering, but the body would keep the last velocity MoverBoss gave it.
    if (auto* rb = get<eng::RigidBody>()) rb->velocity = {};
}

void BossSmooth::wakeAfterRevive() {
    setEnabled(true);
    IniciarMovimiento();
    if (auto* rb = get<eng::RigidBody>()) rb->velocity = {kVelocidadRevivir, rb->velocity.y, 0};
}

// The growth tweens name RealizarDisparo and LanzarBola as text, so renaming either method means
// changing the strings in awake too.
ENG_REGISTER(BossSmooth, ENG_METHOD(BossSmooth, WaitToStart), ENG_METHOD(BossSmooth, IniciarMovimiento),
             ENG_METHOD(BossSmooth, CambiarEscudo), ENG_METHOD(BossSmooth, CambiarComportamiento),
             ENG_METHOD(BossSmooth, RealizarDisparo), ENG_METHOD(BossSmooth, LanzarBola),
             ENG_METHOD(BossSmooth, ProtegerEscudo), ENG_METHOD(BossSmooth, ColorEnemy),
             ENG_METHOD(BossSmooth, MoverTexto));
NUKO_LOOKS_UP(BossSmooth, byName(ObjectNames::ManejadorNiveles), byTag(Tags::Player));

}  // namespace nuko
