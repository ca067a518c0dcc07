/*
 * Supplies the machinery boss fights share: finding their partners, showing the fight's display,
 * handling a hit and running the shield. A hit enters through onTriggerEnter, which calls back
 * into the boss's own overrides for the flash and the health handler. The shield is raised by
 * levantarEscudo, but its fade advances only if the boss calls fundidoEscudo every frame, with
 * IsShield and tparam carrying the state between them.
 */
#include "game/bosses/ComportamientoBoss.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/bosses/SaludBoss.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"

namespace nuko {

void activarArbol(eng::Object& o, bool on) {
    o.setActive(on);
    for (eng::Object* c : o.children()) activarArbol(*c, on);
}

void ComportamientoBoss::awake() { encontrarPartes(); }

void ComportamientoBoss::encontrarPartes() {
    eng::World& w = world();
    // Each reference is looked up only while empty, so one that is already set is kept.
    if (!Niveles) Niveles = findOn<ManejadorNiveles>(w, ObjectNames::ManejadorNiveles);
    if (!AudioJuego) AudioJuego = get<eng::AudioSource>();
    if (!ScriptHealthBoss)
        if (eng::Object* barra = ObjetoHealthBar.get()) ScriptHealthBoss = barra->getInChildren<HealthBarBoss>(true);
    nuko();
}

// Searches again whenever the reference is empty and may still return null, so callers must check.
eng::Object* ComportamientoBoss::nuko() {
    if (!Nuko) Nuko = world().findWithTag(Tags::Player);
    return Nuko.get();
}

void ComportamientoBoss::mostrarPelea(eng::Object* barra) {
    if (eng::Object* crono = Crono.get()) activarArbol(*crono, true);
    if (barra) activarArbol(*barra, true);
    // A second chance for a bar whose behaviour was not found on creation; without it hits would
    // not lower the bar.
    if (!ScriptHealthBoss)
        if (eng::Object* barra = ObjetoHealthBar.get()) ScriptHealthBoss = barra->getInChildren<HealthBarBoss>(true);
}

// ---- the hit

void ComportamientoBoss::onTriggerEnter(eng::Collider& other) {
    if (!other.compareTag(Tags::ArmaNuko) || !aceptaGolpe()) return;
    if (HealthBarBoss* barra = ScriptHealthBoss.get()) barra->ChangeHealthBoss();
    destello();
    if (SaludBoss* s = salud()) s->ControlarSaludBoss(kDanyoGolpe);
    if (cuentaToques()) ++ContadorToques;
}

void ComportamientoBoss::destellarHuesos(eng::BoneRig* rig, std::initializer_list<HuesoDestello> huesos) {
    if (!rig) return;
    for (const HuesoDestello& h : huesos)
        rig->flash(h.hueso, eng::Color::white(), {1, 0, 0, 1}, h.pesoInicial, kPesoFinalDestello, kDuracionDestello, 1,
                   true);
}

// ---- the shield

void ComportamientoBoss::mostrarEscudo(bool on) {
    eng::Object* esfera = Esfera.get();
    if (!esfera) return;
    paraCada<eng::SpriteRenderer>(*esfera, [on](eng::SpriteRenderer& r) {
        // Shown fully clear, so that the fade starts from nothing instead of the last shield's
        // alpha.
        if (on) r.color = {1, 1, 1, 0};
        r.setEnabled(on);
    });
}

eng::Routine ComportamientoBoss::MoverTexto() {
    if (ManejadorNiveles* n = Niveles.get()) n->SubirPuntuacion(kPremioEscudo);
    co_await eng::Seconds(1);
}

void ComportamientoBoss::levantarEscudo() {
    mostrarEscudo(true);
    startRoutine(&ComportamientoBoss::MoverTexto);
    tparam = 0;
    IsShield = true;
    if (eng::AudioSource* audio = AudioJuego.get()) {
        audio->setClip(ShieldDurante);
        audio->setLoop(true);
        // Silent at first; fundidoEscudo raises the volume together with the sprite's alpha.
        audio->setVolume(0);
        if (!audio->isPlaying()) audio->play();
    }
}

void ComportamientoBoss::fundidoEscudo(float dt) {
    if (!IsShield) return;
    // At 0.4 a second, one second in gives a volume and alpha of 0.4. On reaching 1 the fade
    // switches itself off and leaves both at full.
    tparam += dt * kRitmoEscudo;
    Alpha = eng::clamp01(tparam);
    if (eng::AudioSource* audio = AudioJuego.get()) audio->setVolume(Alpha);
    if (eng::Object* esfera = Esfera.get())
        paraCada<eng::SpriteRenderer>(*esfera, [this](eng::SpriteRenderer& r) { r.color.a = Alpha; });
    if (tparam >= 1) {
        tparam = 0;
        IsShield = false;
    }
}

void ComportamientoBoss::bajarEscudo() {
    if (eng::AudioSource* audio = AudioJuego.get()) audio->stop();
    mostrarEscudo(false);
}

}  // namespace nuko
