#pragma once
// The ship's fuel, on "SliderFuel". From the moment it is first switched on it drains a little
// every 0.2 s (a full bar of 1 lasts about 67 s); a meteor costs more, once in every 1.25 s of
// immunity, and a ring's boost keeps it immune. Empty, it ends the stage once: the pickups and
// meteors go, the running score stops and the results take over.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace eng {
class UiSlider;
}

namespace nuko {

class BarraNave : public eng::Component {
public:
    eng::Ref<eng::UiSlider> slider;  // the bar; this object's when unset
    bool Inmune = false;
    eng::ClipRef ClipFinal;          // played when the fuel is gone (optional)
    eng::ObjectRef ScriptScore;      // the running score (FlightScore)

    static constexpr double kPeriodo = 0.2;
    static constexpr float kGasto = 0.003f;    // each period
    static constexpr float kDanyo = 0.085f;    // a meteor
    static constexpr double kInmunidad = 1.25; // after a meteor

    void awake() override;
    void onEnable() override;

    // A meteor hit: costs fuel unless immune, and makes it immune for a while.
    void Danyo();
    // Stops the drain for good (the results): the bar keeps its value from then on, whatever a
    // meteor or a ring would do to it.
    void CancelarBarra();
    void Descontar();
    void QuitarInmune();
    // A ring's boost holds the bar immune until it lets go; holds of several rings add up, and
    // a meteor's window ending meanwhile does not end theirs.
    void sujetarInmune(bool on);
    // The fuel is gone: once.
    void Dead();

    float valor() const;
    void cambiarValor(float delta);
    bool terminada() const { return terminada_; }

    ENG_FIELDS(BarraNave, slider, Inmune, ClipFinal, ScriptScore)

private:
    void actualizarInmune() { Inmune = ventanaGolpe_ || sujeciones_ > 0; }

    bool drenando_ = false;
    bool cancelada_ = false;
    bool terminada_ = false;
    bool ventanaGolpe_ = false;
    int sujeciones_ = 0;
};

}  // namespace nuko
