/*
 * Carries a boss from its first hit to the end of the level. ControlarSaludBoss lowers the health,
 * lets the derived boss react in fases and calls derrota at 0. A defeat that calls empezarRampa
 * hands control to update, which raises the time scale and then calls alAcabarRampa, by default
 * DestruirBoss. References left unset are looked up on demand.
 */
#include "game/bosses/SaludBoss.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "game/core/DibujadorCorazones.h"
#include "game/enemies/ManejadorSalud.h"
#include "game/player/ControlNukoIphone.h"
#include "game/shared/GameAudio.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"
#include "game/weapons/DisparoSelectivoIphone.h"

namespace nuko {

void SaludBoss::awake() { encontrarPartes(); }

void SaludBoss::encontrarPartes() {
    eng::World& w = world();
    if (!Niveles) Niveles = findOn<ManejadorNiveles>(w, ObjectNames::ManejadorNiveles);
    if (eng::Object* n = nuko(); n && !ScriptSuelo) ScriptSuelo = n->getInChildren<TriggerSuelo>(true);
}

eng::Object* SaludBoss::nuko() {
    if (!Nuko) Nuko = world().findWithTag(Tags::Player);
    return Nuko.get();
}

// ---- a hit

void SaludBoss::ControlarSaludBoss(int QuitarSalud) {
    ++ContadorSalud;
    playAtCamera(world(), ImpactoBoss);

    const int antes = SaludActual;
    if (SaludMaxima <= 0) SaludMaxima = 1;
    // The upper bound matters when QuitarSalud is negative: with a maximum of 300, health 290 and
    // -20 give 310, which is cut to 300. There is no lower bound yet, so fases can see a value
    // below 0.
    SaludActual = std::min(SaludActual - QuitarSalud, SaludMaxima);

    fases(antes);

    // For a guarded boss Golpe lets the defeat through once; an unguarded one runs it on every hit
    // that leaves the health at 0 or less. Golpe is set before derrota, so a hit arriving from
    // inside it meets the guard.
    if (SaludActual <= 0 && !(derrotaUnaVez() && Golpe)) {
        SaludActual = 0;
        Golpe = true;
        derrota();
    }
}

eng::Routine SaludBoss::MoverTexto() {
    if (!Activo) {
        // Set before paying, so a repeated run adds no points but still waits out the delay.
        Activo = true;
        if (!Niveles) encontrarPartes();
        if (ManejadorNiveles* n = Niveles.get()) n->SubirPuntuacion(premioDerrota());
    }
    co_await eng::Seconds(kEsperaPremio);
}

// ---- the defeat's steps

void SaludBoss::pausarMusica() {
    if (auto* render = world().findSystem<eng::RenderSystem>())
        if (eng::Camera* cam = render->mainCamera())
            if (auto* musica = cam->object().get<eng::AudioSource>()) musica->pause();
}

void SaludBoss::limpiarEnemigos(bool meteoritos) {
    eng::World& w = world();
    // Handlers are gathered as references first and rechecked one by one before the damage,
    // because hurting one enemy may remove another.
    std::vector<eng::Ref<ManejadorSalud>> alcanzados;
    auto juntar = [&](std::string_view tag) {
        for (eng::Object* o : w.findAllWithTag(tag))
            if (auto* h = o->get<ManejadorSalud>()) alcanzados.emplace_back(h);
    };
    juntar(Tags::Enemigo);
    if (meteoritos) juntar(Tags::Meteorito);
    for (auto& h : alcanzados)
        if (ManejadorSalud* m = h.get()) m->DecrementaSalud(kDanyoLimpiar, true);
}

void SaludBoss::destruirEtiquetados(std::string_view tag) {
    eng::World& w = world();
    for (eng::Object* o : w.findAllWithTag(tag)) w.destroy(o);
}

void SaludBoss::disparoTactil(bool on) {
    if (eng::Object* n = nuko())
        if (auto* disparo = n->get<DisparoSelectivoIphone>()) disparo->ActivarTactil = on;
}

void SaludBoss::sonarExplosion() { playAtCamera(world(), SonidoExplosionBoss); }

void SaludBoss::pararCrono() {
    if (!ScriptCronometro) ScriptCronometro = findOn<Cronometro>(world(), ObjectNames::Crono);
    if (Cronometro* c = ScriptCronometro.get()) c->CancelarCuentaAtras();
}

void SaludBoss::empezarRampa() {
    tparam = 0;
    ActivarTimeScale = true;
}

// ---- slow motion back to full speed, then the hand-over

void SaludBoss::update() {
    if (!ActivarTimeScale) return;
    eng::World& w = world();
    tparam += 2 * w.deltaTime();
    // The scale runs from 0.5 to 1: tparam 0.5 gives 0.75. The clamp keeps a long last frame from
    // passing full speed.
    w.setTimeScale(0.5f + 0.5f * eng::clamp01(tparam));
    if (tparam >= 1) {
        // Cleared before the hook, so a ramp started from inside the hook is not cancelled here.
        ActivarTimeScale = false;
        alAcabarRampa();
    }
}

void SaludBoss::DestruirBoss() {
    eng::World& w = world();
    disparoTactil(true);
    if (eng::Object* n = nuko())
        if (auto* control = n->get<ControlNukoIphone>()) {
            control->Velocidad = 0;
            control->MoverDireccion = {};
            control->ActivarBurbuja(true);
        }
    if (!ScriptSuelo) encontrarPartes();
    if (TriggerSuelo* suelo = ScriptSuelo.get()) suelo->FinEscena = true;
    const eng::Vec3 aqui = object().position();
    if (Burbuja) w.instantiate(Burbuja, {aqui.x + desplazamientoBurbuja(), 0, 0}, mainCameraEuler(w));
    // The boss lingers for kDestruirBoss seconds, so its object is still there while the bubble
    // appears.
    w.destroy(&object(), kDestruirBoss);
}

}  // namespace nuko
