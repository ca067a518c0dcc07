#pragma once
// The shop tutorial: over the weapon shop of a level, an arrow points at one control at a time
// and only that control takes taps. The level's start calls ActivarWeapon (the buy button); the
// free Triple Gun moves it on to the side guns (ActivarBullet), a side gun to the spare heart
// (ActivarHeart), the heart to "continue" (TerminarTutorial). Continuing from there finishes it
// for good: "Tutorial2" is stored and the shop sells from then on. A shop left before the end
// shows the tutorial again at the next level. The keys' focus follows the arrow, and "continue"
// (its button and its word) shows dimmed until the last step.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace eng {
class TextLabel;
class UiButton;
}

namespace nuko {

class Tutorial2 : public eng::Component {
public:
    // Touch areas switched on and off by the steps.
    eng::Ref<eng::UiButton> BotonWeapon;
    eng::Ref<eng::UiButton> BotonBullet;
    eng::Ref<eng::UiButton> BotonContinuar;
    eng::Ref<eng::UiButton> BotonQuitar;
    eng::Ref<eng::UiButton> BotonGetMore;
    eng::Ref<eng::UiButton> BotonCorazon;  // interactive only in its own step
    eng::ObjectRef ArrowWeapon;
    eng::ObjectRef ArrowBullet;
    eng::ObjectRef ArrowHeart;
    eng::ObjectRef ArrowContinue;
    eng::Ref<eng::TextLabel> PalabraContinuar;  // the word on "continue"

    static constexpr float kPalabraApagada = 0.45f;  // its opacity while continue waits

    enum class Paso { Ninguno, Weapon, Bullet, Heart, Terminar };

    void ActivarWeapon();
    void ActivarBullet();
    void ActivarHeart();
    void TerminarTutorial();
    // "Continue" tapped: on the last step the tutorial is over for good ("Tutorial2" stored,
    // every arrow hidden, every control on again). True when it ended here.
    bool Finalizar();
    Paso paso() const { return paso_; }

    ENG_FIELDS(Tutorial2, BotonWeapon, BotonBullet, BotonContinuar, BotonQuitar, BotonGetMore, BotonCorazon,
               ArrowWeapon, ArrowBullet, ArrowHeart, ArrowContinue, PalabraContinuar)

private:
    // Exactly `on` (or none) takes taps among the touch areas, the heart when `corazon`, and
    // only `flecha` of the arrows shows.
    void mostrarPaso(Paso paso, eng::UiButton* on, bool corazon, eng::Object* flecha);
    Paso paso_ = Paso::Ninguno;
};

}  // namespace nuko
