#pragma once
// The veil behind a sliding panel (results, pause, death, the shop, the daily gift): a flat image
// that dims the whole screen. It holds still while its panel slides (it undoes the offsets of the
// objects above it, after the slide has moved them each frame) and fades instead: in as the
// panel comes onto the screen, out as it goes, on real time like the slide. Faded out, it takes
// no taps, so a panel that waits off screen leaves the screen under it free.

#include "engine/core/component.h"
#include "engine/core/serialize.h"

namespace eng {
class UiImage;
}

namespace nuko {

class VeloPanel : public eng::Component {
public:
    void awake() override;
    void onEnable() override;
    void update() override;
    void lateUpdate() override;

    // Fades to the veil's own opacity (`entra`) or to none over `seconds` of real time.
    void fundir(bool entra, float seconds);
    // The opacity it shows now.
    float opacidad() const;

    ENG_NO_FIELDS(VeloPanel)

private:
    eng::UiImage* imagen_ = nullptr;
    float plena_ = 1;        // the opacity the veil was given
    bool bloquea_ = false;   // it was given to take taps
    float desde_ = 0, hasta_ = 0, tiempo_ = 0, duracion_ = 0;

    void fijar();
    void poner(float alfa);
    bool panelFuera() const;
};

// Whether a panel at local x `x` stands on the screen (within half a screen of its centre).
bool panelEnPantalla(float x);

}  // namespace nuko
