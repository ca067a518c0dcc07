#pragma once
// The level timer of the boss levels: counts whole seconds down on its label, ticks and turns
// red over the last ten, and kills Nuko when it reaches exactly 0.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/text_label.h"

namespace nuko {

class Cronometro : public eng::Component {
public:
    float seconds = 70;
    eng::ClipRef CuentaAtras;
    eng::TextLabel* LabelTime = nullptr;

    void awake() override;
    void start() override;
    void Countdown();
    void CancelarCuentaAtras();

    ENG_FIELDS(Cronometro, seconds, CuentaAtras)

private:
    void show();
};

}  // namespace nuko
