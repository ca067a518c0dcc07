/*
 * Rewards the player's passage through a trigger with a star and a temporary speed boost. The
 * trigger calls pasar, which records the star, swaps the sprites, takes an immunity hold on the
 * bar and sets ComienzaAro. From then on update raises the ship's speed and the aura's alpha,
 * switches to TerminaAro and lowers both again, and terminar undoes the temporary effects. Both
 * phases share tparam, which is reset at each change of phase.
 */
#include "game/flight/AroNuevointerludio.h"

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/particles.h"
#include "engine/render/ui.h"
#include "game/effects/Escalas.h"
#include "game/effects/RandomizeColorSprite.h"
#include "game/flight/BarraNave.h"
#include "game/flight/ControlNave.h"
#include "game/flight/ScriptControlEstrellas.h"
#include "game/shared/BonusResults.h"
#include "game/shared/GameAudio.h"
#include "game/shared/SaveData.h"
#include "game/shared/SceneContract.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"

namespace nuko {

void AroNuevointerludio::awake() {
    eng::World& w = world();
    sliderFuel = findOn<eng::UiSlider>(w, ObjectNames::SliderFuel);
    ScriptBarra = findOn<BarraNave>(w, ObjectNames::SliderFuel);
    // These two sprites stay hidden until pasar shows them in place of AroIzquierda and
    // AroDerecha.
    if (AroIzquierdaL) AroIzquierdaL->setEnabled(false);
    if (AroDerechaL) AroDerechaL->setEnabled(false);
    setAura(0);
    if (eng::Object* trail = DestelloTrail.get()) trail->setActive(false);
}

void AroNuevointerludio::start() {
    if (!ScriptNave)
        if (eng::Object* ship = world().findWithTag(Tags::Player)) ScriptNave = ship->get<ControlNave>();
}

void AroNuevointerludio::onTriggerEnter(eng::Collider& other) {
    if (other.object().compareTag(Tags::Player)) pasar();
}

void AroNuevointerludio::pasar() {
    eng::World& w = world();
    SaveData save(w);
    save.set(SaveKeys::TotalEstrellas, save.get(SaveKeys::TotalEstrellas) + 1);
    if (auto* estrellas = findOn<ScriptControlEstrellas>(w, ObjectNames::AdministradorEstrellas))
        estrellas->ControlarEstrellas(NumeroEstrella);

    playAtCamera(w, ClipAro);
    if (ScriptShake) ScriptShake->setEnabled(true);
    // Remembers that the hold is taken, so a second pass during the boost does not take another
    // and terminar releases just the one.
    if (BarraNave* bar = ScriptBarra.get(); bar && !sujetando_) {
        bar->sujetarInmune(true);
        sujetando_ = true;
    }

    if (auto* own = get<eng::SpriteRenderer>()) own->setEnabled(false);
    if (AroIzquierda) AroIzquierda->setEnabled(false);
    if (AroIzquierdaL) AroIzquierdaL->setEnabled(true);
    if (AroDerechaL) AroDerechaL->setEnabled(true);
    if (AroDerecha) AroDerecha->setEnabled(false);

    if (eng::Object* fin = w.find(ObjectNames::FinEscena))
        if (auto* results = fin->get<BonusResults>()) results->setEstrellas(NumeroEstrella);

    // The rise starts from the speed the ship has now, so there is no jump at the first frame.
    if (ControlNave* ship = ScriptNave.get()) VelocidadNave = ship->Velocidad;
    if (DestelloAro)
        if (eng::Object* burst = w.instantiate(DestelloAro, object().position(), mainCameraEuler(w)))
            if (auto* particles = burst->get<eng::ParticleEmitter>()) particles->play();

    if (BarraNave* bar = ScriptBarra.get()) bar->cambiarValor(kRelleno);
    if (ScriptColor) ScriptColor->setEnabled(true);
    // Setting both flags and tparam together lets a pass during the fall start the rise afresh.
    ComienzaAro = true;
    TerminaAro = false;
    tparam = 0;
}

void AroNuevointerludio::update() {
    // With neither phase running there is nothing to do, and the ship's speed is left alone.
    if (!ComienzaAro && !TerminaAro) return;
    const float dt = world().deltaTime();
    ControlNave* ship = ScriptNave.get();
    if (eng::Object* trail = DestelloTrail.get(); trail && !trail->activeSelf()) trail->setActive(true);
    if (ComienzaAro) {
        tparam += kSubidaBoost * dt;
        const float t = eng::clamp01(tparam);
        ValorAlfa = t;
        setAura(t);
        // Each step starts from the last result, not from the entry speed, so the rise steepens:
        // from 10 to 20, t = 0.1 gives 11 and t = 0.2 then gives 12.8. At t = 1 it lands exactly
        // on VelocidadNaveFinal.
        VelocidadNave = eng::lerp(VelocidadNave, VelocidadNaveFinal, t);
        if (ship) ship->tomarVelocidad(VelocidadNave);
        if (tparam >= 1) {
            ComienzaAro = false;
            TerminaAro = true;
            tparam = 0;
        }
        return;
    }
    tparam += kBajadaBoost * dt;
    const float t = eng::clamp01(tparam);
    // Both ends are fixed here, so the fall is linear in t and finishes at kVelocidadTras,
    // whatever speed the ship had before the pass.
    VelocidadNave = eng::lerp(VelocidadNaveFinal, kVelocidadTras, t);
    if (ship) ship->tomarVelocidad(VelocidadNave);
    ValorAlfa = 1 - t;
    setAura(ValorAlfa);
    if (tparam >= 1) terminar();
}

void AroNuevointerludio::terminar() {
    TerminaAro = false;
    tparam = 0;
    if (eng::Object* trail = DestelloTrail.get()) trail->setActive(false);
    // Releases the hold only if pasar took it, keeping the calls to sujetarInmune paired.
    if (BarraNave* bar = ScriptBarra.get(); bar && sujetando_) bar->sujetarInmune(false);
    sujetando_ = false;
    if (ScriptColor) ScriptColor->setEnabled(false);
    if (ScriptShake) ScriptShake->setEnabled(false);
}

// Only the alpha varies; the tint stays white, and a missing Aura is skipped.
void AroNuevointerludio::setAura(float a) {
    if (eng::SpriteRenderer* aura = Aura.get()) aura->color = {1, 1, 1, a};
}

ENG_REGISTER(AroNuevointerludio);
NUKO_LOOKS_UP(AroNuevointerludio, byName(ObjectNames::SliderFuel), byName(ObjectNames::AdministradorEstrellas),
              byTag(Tags::Player));

}  // namespace nuko
