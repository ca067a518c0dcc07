/*
 * Keeps Nuko's hearts and runs his death and revival. Indice counts lost hearts, from 0 for full
 * to 3 for none shown, and ActivarQuitarCorazon changes it and redraws. Dead hides Nuko and,
 * through Delay, leads to DestruirNuko, which opens the panel and stops time. Revive picks his
 * place and starts two routines side by side: DelayRevive brings time and a heart back, while
 * Gracia holds off further losses. HitNuko and Protegido are the gates these paths share.
 */
#include "game/core/DibujadorCorazones.h"

#include <string>

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/particles.h"
#include "engine/render/ui.h"
#include "game/core/Cronometro.h"
#include "game/core/ExplosionRevivir.h"
#include "game/core/PanelMuerte.h"
#include "game/core/PausaNuko.h"
#include "game/shared/GameAudio.h"
#include "game/shared/SaveData.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"
#include "game/player/PuntoSeguro.h"
#include "game/pickups/MeteoritoDiamante.h"
#include "game/progress/AnimarMenu.h"
#include "game/progress/Estadisticas.h"
#include "game/progress/EstadisticasFinal.h"
#include "game/weapons/DisparoSelectivoIphone.h"
#include "game/shared/PlayerControl.h"
#include "game/shared/Roles.h"

namespace nuko {

namespace {

constexpr int kVistaRevivir = 1;  // HacerEstadistica's trigger for the revive view

constexpr const char* kReviveAnimation = "ReviveAnimation";  // resource

void showRenderer(eng::Object* o, bool shown) {
    if (!o) return;
    if (auto* r = o->get<eng::Renderer>()) r->setEnabled(shown);
}

void setActive(const eng::ObjectRef& o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

// ---- the hearts

void DibujadorCorazones::awake() {
    eng::World& w = world();
    if (!ScriptAudioHigh) ScriptAudioHigh = findOn<eng::AudioHighPassFilter>(w, ObjectNames::CamaraNuko);
    if (!ComplementoArma) ComplementoArma = w.find(ObjectNames::SpriteComplArma);
    if (!Nuko) Nuko = w.findWithTag(Tags::Player);
    if (!JetPackAnimObj) JetPackAnimObj = findOn<eng::ParticleEmitter>(w, ObjectNames::JetPackAnim);
    controlNuko();
}

// The statistics camera object starts hidden; DestruirNuko passes it on when the death panel
// opens.
void DibujadorCorazones::onEnable() { setActive(CamaraEstadisticas, false); }

eng::Object* DibujadorCorazones::nukoObject() {
    if (!Nuko) Nuko = world().findWithTag(Tags::Player);
    return Nuko.get();
}

// The controller is cached as a plain component and cast back to PlayerControl on each call. An
// empty cache triggers a new search, and the result is null when there is no player or no
// controller, so callers must check it.
PlayerControl* DibujadorCorazones::controlNuko() {
    if (!ScriptControlNuko)
        if (eng::Object* n = nukoObject())
            ScriptControlNuko = dynamic_cast<eng::Component*>(n->get<PlayerControl>());
    return dynamic_cast<PlayerControl*>(ScriptControlNuko.get());
}

void DibujadorCorazones::QuitarCorazon(bool Signo) {
    // HitNuko shuts out losses and gains alike while a window runs; Protegido blocks only losses,
    // so the heart given back by DelayRevive still gets through during the grace.
    if (!HitNuko || (Signo && Protegido)) return;
    HitNuko = false;
    // A window still running (the revive opens the gate early) must not close this one.
    stopRoutine(&DibujadorCorazones::AnimarHit);
    startRoutine(&DibujadorCorazones::AnimarHit, Signo);
}

eng::Routine DibujadorCorazones::AnimarHit(bool Signo) {
    // The heart changes first and the gate reopens only after kVentanaHit seconds, so contacts in
    // between cost nothing.
    SignoCorazon = Signo;
    ActivarQuitarCorazon(Signo);
    co_await eng::Seconds(kVentanaHit);
    HitNuko = true;
}

// Goes around both gates, so a gain through this method counts even inside a hit window and opens
// no window of its own.
void DibujadorCorazones::LlenarCorazon() { ActivarQuitarCorazon(false); }

void DibujadorCorazones::mostrarCorazones(int llenos) {
    const std::vector<eng::Ref<eng::Renderer>>* slots[] = {&Corazon1, &Corazon2, &Corazon3};
    for (int i = 0; i < 3; ++i) {
        bool lleno = i < llenos;
        const auto& slot = *slots[i];
        // Element 0 of a slot is the full heart and element 1 the empty one. With llenos 2, the
        // first two slots show element 0 and the third shows element 1; missing elements are
        // skipped.
        if (slot.size() > 0 && slot[0]) slot[0]->setEnabled(lleno);
        if (slot.size() > 1 && slot[1]) slot[1]->setEnabled(!lleno);
    }
}

void DibujadorCorazones::ActivarQuitarCorazon(bool signo) {
    if (signo) {
        playAtCamera(world(), HitSound);
        Indice += 1;
    } else {
        playAtCamera(world(), LifeSound);
        Indice -= 1;
    }
    // A gain at full health takes Indice from 0 to -1; it is put back to 0 so that surplus gains
    // are not stored up.
    if (Indice <= 0) {
        mostrarCorazones(3);
        Indice = 0;
        return;
    }
    // One lost heart shows 3 - 1 = 2, two lost show 1.
    if (Indice == 1 || Indice == 2) mostrarCorazones(3 - Indice);
    // Without "NukoInmune" the last heart is not fatal: the display stays at one heart and any
    // excess over 3 is paid back by the next gains first.
    if (Indice == 3 && SaveData(world()).has(SaveKeys::NukoInmune)) {
        mostrarCorazones(0);
        Dead();
    }
}

void DibujadorCorazones::Dead() {
    eng::World& w = world();
    SaveData(w).set(SaveKeys::ShopWeapon, weaponName(0));  // the bought weapon is lost
    showRenderer(w.find(ObjectNames::ArmaNukoMano), false);

    eng::Object* nuko = nukoObject();
    // The grace must stop before Nuko is hidden below, or its blinking would switch his renderer
    // back on.
    stopRoutine(&DibujadorCorazones::Gracia);
    Protegido = false;
    if (nuko)
        if (auto* arma = nuko->get<DisparoSelectivoIphone>()) arma->setEnabled(false);
    showRenderer(ComplementoArma.get(), false);

    empezarMuerte(w, DieSound, controlNuko(), PrefabMorir, nuko);
    if (JetPackAnimObj) JetPackAnimObj->setEmitting(false);
    showRenderer(nuko, false);

    // Leaves 0.7 s for the death to be seen before DestruirNuko opens the panel and stops time.
    startRoutine(&DibujadorCorazones::Delay);

    if (IsBoss) {
        if (auto* crono = findOn<Cronometro>(w, ObjectNames::LabelCrono)) crono->CancelarCuentaAtras();
        congelarBoss();
    }
}

eng::Routine DibujadorCorazones::Delay() {
    co_await eng::Seconds(0.7);
    DestruirNuko();
}

void DibujadorCorazones::DestruirNuko() {
    eng::World& w = world();
    if (!IsWorld4) {
        // The same scene object is asked for a different statistics component in a final level;
        // the branch after the panel opens uses the matching reference.
        if (eng::Object* fin = w.find(ObjectNames::FinEscena)) {
            if (IsFinal) ScriptEstadisticasFinal = fin->get<EstadisticasFinal>();
            else ScriptEstadisticas = fin->get<Estadisticas>();
        }
    }

    abrirPanelMuerte(ScriptAudioHigh.get(), CamaraEstadisticas.get());
    setActive(ObjetosResucitar, true);
    setActive(ObjetosPausa, false);
    setActive(ObjetosFin, false);

    // The revive view.
    if (!IsWorld4) {
        if (IsFinal) {
            if (EstadisticasFinal* panel = ScriptEstadisticasFinal.get()) panel->HacerEstadistica(kVistaRevivir);
        } else if (Estadisticas* panel = ScriptEstadisticas.get()) {
            panel->HacerEstadistica(kVistaRevivir);
        }
    }

    // Time stays stopped behind the panel; DelayRevive sets the scale to 0.5 and then to 1.
    w.setTimeScale(0);
}

void DibujadorCorazones::congelarBoss() {
    // The boss of this level is the one its code names; each boss knows how it is frozen.
    if (BossComportamiento == BossComportamientoEnum::none) return;
    forEachWithRole<BossRole>(world(), [&](BossRole& boss) {
        if (boss.bossCode() == BossComportamiento) boss.freezeAtDeath();
    });
}

void DibujadorCorazones::Revive() {
    if (auto* source = get<eng::AudioSource>()) source->play();
    // Dropping the cached controller forces controlNuko to search the player again.
    ScriptControlNuko = eng::Ref<eng::Component>();
    PlayerControl* control = controlNuko();
    if (eng::Object* nuko = nukoObject()) {
        eng::Vec3 p = nuko->position();
        if (SueloMundo4 == 2 || SueloMundo4 == 1) {
            // Value 2 moves him 4 units down and 1 moves him 4 up, so y 6 becomes 2 or 10. This
            // comes before the spot search below, which starts from the shifted position.
            p.y += SueloMundo4 == 2 ? -4.f : 4.f;
            p.z = 0;
            nuko->setPosition(p);
        }
    }
    // Reset so that a later revive does not repeat the shift.
    SueloMundo4 = 0;
    // Back on the newest spot clear of whatever hurts (where he died, when that is clear), at rest.
    if (eng::Object* nuko = nukoObject())
        if (auto* seguro = nuko->get<PuntoSeguro>()) {
            nuko->setPosition(seguro->Elegir(nuko->position()));
            if (control) control->stopMotion();
        }
    // The whole panel leaves: its frame must not stay over the level with the countdown on it.
    if (CamaraEstadisticas)
        if (auto* menu = CamaraEstadisticas->getInChildren<AnimarMenu>()) menu->AnimarVuelta(true);
    // Restarted before Gracia begins, because that routine ends its wait as soon as the controller
    // reports itself enabled.
    if (control) control->restartCountdown(true);
    // Raised here and not in the routine, so it already covers the countdown.
    Protegido = true;
    stopRoutine(&DibujadorCorazones::Gracia);
    startRoutine(&DibujadorCorazones::Gracia);
    startRoutine(&DibujadorCorazones::DelayRevive);
}

eng::Routine DibujadorCorazones::Gracia() {
    // Through the countdown (the controller wakes at "Go"), then kGraciaRevivir seconds more.
    for (;;) {
        PlayerControl* control = controlNuko();
        // Without a controller there is no countdown to wait for, and the timed part begins at
        // once.
        if (!control || control->controlEnabled()) break;
        co_await eng::NextFrame();
    }
    const double fin = world().time() + kGraciaRevivir;
    bool visto = true;
    while (world().time() < fin) {
        // Flipped before use, so the first step hides Nuko and the next shows him again.
        visto = !visto;
        showRenderer(nukoObject(), visto);
        co_await eng::Seconds(kParpadeo);
    }
    // The loop can end on a hidden step, so he is shown explicitly before the protection ends.
    showRenderer(nukoObject(), true);
    Protegido = false;
}

eng::Routine DibujadorCorazones::DelayRevive() {
    eng::World& w = world();
    eng::Object* nuko = nukoObject();
    eng::ObjectRef animacion = w.instantiate(kReviveAnimation, nuko ? nuko->position() : eng::Vec3{});
    if (animacion)
        if (auto* sprite = animacion->get<eng::AnimatedSprite>()) {
            std::string clip = sprite->defaultClip;
            // Falls back to the first clip when no default is named; with no clips at all nothing
            // is restarted.
            if (clip.empty() && !sprite->clips.empty()) clip = sprite->clips.front().name;
            if (!clip.empty()) sprite->restart(clip);
        }

    // References are collected before any ActivarMuerte call and checked again in the loop, since
    // one call may remove another object in the list.
    std::vector<eng::Ref<ExplosionRevivir>> alcanzados;
    for (auto* e : w.findAllOfType<ExplosionRevivir>()) alcanzados.emplace_back(e);
    for (auto& e : alcanzados)
        if (e) e->ActivarMuerte();
    for (MeteoritoDiamante* meteorito : w.findAllOfType<MeteoritoDiamante>()) meteorito->Started = false;

    // Play resumes at half speed for the wait below, then at full speed.
    w.setTimeScale(0.5f);
    co_await eng::Seconds(0.7);

    w.setTimeScale(1);
    setActive(CamaraEstadisticas, false);  // slid out by now (0.2 s of real time)
    if (auto* filtro = ScriptAudioHigh.get())
        tweenFiltroPausa(*filtro, FiltroPausa::kCorteAbierto, FiltroPausa::kResonanciaAbierta, FiltroPausa::kTiempoAbierto);
    // Undoes the hiding done in Dead.
    showRenderer(nukoObject(), true);
    // The reference is tested again after the wait, as the effect may have gone by itself.
    if (animacion) w.destroy(animacion.get());

    // The window of the fatal hit may have left the gate shut, and QuitarCorazon would then return
    // without giving the heart. After a loss of all three, the gain takes Indice from 3 to 2,
    // which shows one heart.
    HitNuko = true;
    QuitarCorazon(false);  // back with one heart, and a fresh window
}

ENG_REGISTER(DibujadorCorazones, ENG_METHOD(DibujadorCorazones, QuitarCorazon), ENG_METHOD(DibujadorCorazones, LlenarCorazon),
             ENG_METHOD(DibujadorCorazones, ActivarQuitarCorazon), ENG_METHOD(DibujadorCorazones, Dead),
             ENG_METHOD(DibujadorCorazones, DestruirNuko), ENG_METHOD(DibujadorCorazones, Revive),
             ENG_METHOD(DibujadorCorazones, AnimarHit), ENG_METHOD(DibujadorCorazones, Delay),
             ENG_METHOD(DibujadorCorazones, DelayRevive), ENG_METHOD(DibujadorCorazones, Gracia));

}  // namespace nuko
