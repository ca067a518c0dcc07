#pragma once
// The sleeper: a creature dozing (its child "ZzZz" shows the sleep marks) until Nuko shoots
// it or the meteor it rests on is destroyed. Then it wakes ("Despierto") and dashes at where
// Nuko is at that moment ("Volar"), and is gone 2 s into the dash. Shooting it awake is worth
// its Score, once; being woken by its meteor's destruction is worth nothing.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "game/core/ManejadorNiveles.h"

namespace eng {
class Collider;
}

namespace nuko {

class Sleeper : public eng::Component {
public:
    bool PrimeraVez = true;           // still asleep: the first shot wakes it
    bool IsMeteoro = false;           // it sleeps on a meteor
    bool MeteoritoDestruido = false;  // set by the meteor's health handler when it dies
    int Score = 0;
    eng::Ref<ManejadorNiveles> Niveles;
    eng::ObjectRef PosicionNuko;

    static constexpr std::string_view kZzZz = "ZzZz";  // the child with the sleep marks
    static constexpr std::string_view kDespierto = "Despierto";
    static constexpr std::string_view kVolar = "Volar";
    static constexpr double kEsperaDespertar = 0.2;
    static constexpr double kEsperaTexto = 1;
    static constexpr float kGiro = 0.5f;        // seconds to turn upright
    static constexpr float kRapidez = 16;       // units per second of the dash
    static constexpr double kVidaCarrera = 2;   // from the dash to the end

    void awake() override;
    void update() override;
    void onBecameVisible() override;
    void onBecameInvisible() override;
    void onTriggerEnter(eng::Collider& other) override;

    // After a shot woke it: 0.2 s, the score, upright in 0.5 s, the dash.
    eng::Routine Delay();
    // Awards Score at once, then waits a second.
    eng::Routine MoverTexto();
    // The dash at Nuko's position of now; the sleeper is destroyed 2 s later.
    void Perseguir();

    ENG_FIELDS(Sleeper, PrimeraVez, IsMeteoro, MeteoritoDestruido, Score, Niveles, PosicionNuko)

private:
    void reproducir(std::string_view clip);
};

}  // namespace nuko
