#pragma once
// The revive button of the death panel: pays the revive with stardust (50, then twice as much
// each further time in the scene) or, when the wallet cannot pay, opens the stardust store.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/text_label.h"

namespace nuko {

class BotonRenacer : public eng::Component {
public:
    int PrecioStardust = 50;
    eng::Ref<eng::TextLabel> LabelStardust;  // shows the price
    bool HayStardust = false;                // the last payment went through

    void start() override;
    void onTapped() override;

    ENG_FIELDS(BotonRenacer, PrecioStardust, LabelStardust, HayStardust)

private:
    void mostrarPrecio();
};

}  // namespace nuko
