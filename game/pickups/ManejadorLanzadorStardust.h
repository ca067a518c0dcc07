#pragma once
// The stardust thrower: an enemy that drifts along while on screen and, every time Nuko shoots
// it, throws out a bouncing stardust, each one bouncing 2 units higher than the one before.
// It takes Danyo from each shot and from each physics step of flame; at 0 health it shows its
// score, bursts, vanishes and is removed a second later. Touching it costs Nuko a heart.
//
// Its health is a ManejadorSalud kind (ManejadorSalud.h) with its own row: no gate, no swell,
// a dark red tint back to white after 0.079 s, flame damage on every step, its own burst and
// score popup instead of a pooled death effect.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "game/core/ManejadorNiveles.h"
#include "game/enemies/ManejadorSalud.h"

namespace nuko {

class ManejadorLanzadorStardust final : public ManejadorSalud {
public:
    eng::TemplateRef StardustLanzar;  // the thrown stardust, carrying a BerpTween
    int AlturaAuxiliar = 2;           // added to the next throw's bounce height
    eng::TemplateRef Explosion;       // the burst on death (a particle effect)
    eng::TemplateRef TextoScore;      // the score popup (a text label)

    static const FilaSalud kFila;
    static constexpr float kVelocidad = 5;             // units per second along its own x
    static constexpr int kSubidaAltura = 2;            // each throw bounces this much higher
    static constexpr float kTextoX = -1.3f;            // the popup's place beside it
    static constexpr float kSubidaTexto = 6;           // how far the popup rises
    static constexpr float kTiempoTexto = 0.9f;
    static constexpr double kEsperaFinLanzador = 1;    // from the popup to the end
    static constexpr double kVidaEstallido = 2;        // the death burst, played out

    ManejadorLanzadorStardust() : ManejadorSalud(kFila) {}

    void awake() override;
    void update() override;
    void onTriggerEnter(eng::Collider& other) override;

    // Throws one stardust and raises the next one's bounce.
    void LanzarStardust();
    // The score popup rises beside it; a second later the thrower is removed.
    eng::Routine MoverTexto();

    ENG_FIELDS(ManejadorLanzadorStardust, Salud, Score, Danyo, StardustLanzar, AlturaAuxiliar, Explosion, SoundEnemyHurt,
               SoundEnemyDie, TextoScore, ScriptCorazones, Niveles)

protected:
    void antesDelDisparo() override { LanzarStardust(); }
    void alPuntuar() override;
    void tocarNukoExtra() override;

private:
    bool muerto_ = false;
    bool avisado_ = false;
};

}  // namespace nuko
