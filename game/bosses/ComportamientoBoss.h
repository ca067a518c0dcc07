#pragma once
// What every boss fight shares, written once. A boss is one object with two behaviours: its
// fight (movement, phases, attacks, shield), deriving from ComportamientoBoss, and its health
// handler, deriving from SaludBoss (SaludBoss.h). A boss states only its numbers, phases and
// attacks; the pieces here do the rest:
//
// - the hit: a shot of Nuko's ("ArmaNuko") in the boss's trigger volume, when the boss takes
//   hits (aceptaGolpe: not hidden, and its phase allows), lowers the health bar, flashes the
//   boss (destello: its bones or sprites), hands 10 to its health handler and counts the hit;
// - the start of the fight: showing the countdown "Crono" and the health bar;
// - the shield: raising it (its reward, its looping sound, the fade-in of 2.5 s run every frame
//   by fundidoEscudo) and lowering it after the boss's own time;
// - the freeze at Nuko's death and the wake after the revive (BossRole), each boss's own.

#include <initializer_list>

#include "engine/audio/audio_system.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/bone_rig.h"
#include "engine/render/sprite_renderer.h"
#include "game/bosses/HealthBarBoss.h"
#include "game/core/ManejadorNiveles.h"
#include "game/shared/BossRole.h"

namespace eng {
class Collider;
}

namespace nuko {

class SaludBoss;

// One bone of a hit flash and the blend weight it starts from.
struct HuesoDestello {
    const char* hueso;
    float pesoInicial;
};

class ComportamientoBoss : public eng::Component, public BossRole {
public:
    // The shield.
    eng::ObjectRef Esfera;                 // its sprite's object, hidden when the fight starts
    bool IsShield = false;                 // fading in
    float tparam = 0;
    float Alpha = 0;
    eng::Ref<eng::AudioSource> AudioJuego;  // the boss object's own source; fetched when created
    eng::ClipRef ShieldDurante;             // looping on it while the shield is up

    // The fight's HUD and the parts it talks to.
    eng::ObjectRef Crono;                       // the boss countdown, shown when the fight starts
    eng::ObjectRef ObjetoHealthBar;             // the health bar, shown with it
    eng::Ref<HealthBarBoss> ScriptHealthBoss;   // on ObjetoHealthBar; fetched when not set
    eng::Ref<ManejadorNiveles> Niveles;         // on "ManejadorNiveles"; fetched when created
    eng::ObjectRef Nuko;                        // tagged "Player"; fetched when not set

    int ContadorToques = 0;  // hits since the last shield (the bosses that count them)

    static constexpr int kDanyoGolpe = 10;       // what one hit hands to the health handler
    static constexpr int kPremioEscudo = 1500;   // points for each shield raised
    static constexpr float kRitmoEscudo = 0.4f;  // the shield's fade-in per second: 2.5 s
    // The hit flash of a bone: white to red, back to its own tint.
    static constexpr float kPesoFinalDestello = 1, kDuracionDestello = 0.2f;

    // Finds what it talks to (encontrarPartes); a boss that does more calls this first.
    void awake() override;
    void onTriggerEnter(eng::Collider& other) override;

    // The shield's reward: 1500 points, then a second.
    eng::Routine MoverTexto();

protected:
    // The boss's health handler (on the same object).
    virtual SaludBoss* salud() = 0;
    // Whether a hit counts now: not while hidden, and only in the phases that allow it.
    virtual bool aceptaGolpe() const { return true; }
    // The boss's own flash of a hit (after the bar, before the damage).
    virtual void destello() = 0;
    // Whether the boss counts its hits in ContadorToques.
    virtual bool cuentaToques() const { return true; }

    // Found when created: the score keeper, the audio source, Nuko and the bar's behaviour.
    void encontrarPartes();
    eng::Object* nuko();
    // Shows the countdown "Crono" and the health bar (`barra`, its root), with their children.
    void mostrarPelea(eng::Object* barra);
    // The bones of `rig` flash in turn, each from its own starting weight.
    static void destellarHuesos(eng::BoneRig* rig, std::initializer_list<HuesoDestello> huesos);

    void mostrarEscudo(bool on);
    // The shield comes up: its sprite clear and shown, the reward, the looping sound and the
    // fade-in begun.
    void levantarEscudo();
    // Every frame while it fades in: the sound's volume and the sprite's alpha follow tparam.
    void fundidoEscudo(float dt);
    // The shield goes: its sound stops and its sprite hides.
    void bajarEscudo();
};

// An object and every object under it on (or off), the children the scene starts off included.
void activarArbol(eng::Object& o, bool on);

}  // namespace nuko
