#pragma once
// The ammunition bar, on the slider "SliderAmmo" (value 0 to 1). The weapon controller spends
// it; here it refills by 0.0333 every 0.2 s while the basic gun is in hand (about 6 s from
// empty), and an empty bar jams the basic gun: the "Empty" sign shows, the dry sound plays once,
// and 1.5 s after the bar ran dry the gun works again.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/render_system.h"

namespace eng {
class UiSlider;
}

namespace nuko {

class DisparoSelectivoIphone;

class SliderAmmo : public eng::Component {
public:
    eng::Ref<eng::UiSlider> Slider;                  // its own
    eng::Ref<DisparoSelectivoIphone> ScriptDisparo;  // Nuko's (tag "Player")
    bool ArmaEspecial = false;                       // a special weapon is in hand: no refill
    eng::Ref<eng::Renderer> SpriteEmpty;             // the "Empty" sign
    eng::ClipRef ClipAmmoFinal;                      // the sound of running dry
    bool SonidoFinal = false;                        // played for the current jam

    static constexpr double kPeriodoRecarga = 0.2;
    static constexpr float kRecarga = 0.0333f;
    static constexpr double kAtasco = 1.5;

    void awake() override;
    void update() override;
    void UpBar();
    eng::Routine RetrasoArma();

    ENG_FIELDS(SliderAmmo, ArmaEspecial, SpriteEmpty, ClipAmmoFinal, SonidoFinal)

private:
    DisparoSelectivoIphone* disparo();
};

}  // namespace nuko
