#pragma once
// The daily gift's panel (a shop-kind panel, AnimarPowerUp, waiting off screen):
//
// - `ActivarDaily` (a button) slides it in, `DesactivarDaily` (its close button) out.
// - `DiasDaily` (on the panel) shows the five days of the series: today's plate lit, the days
//   before it and today's once collected ticked, and the collect button live while a gift is due
//   ("ActivarDaily" 1), with `Aviso` (the badge on the gift button) shown meanwhile. Collecting pays day n's `Estrellas[n - 1]` stars into "EstrellasDaily"
//   (the star counters add them) and clears the due flag, in one batch; the header's star
//   counter shows the new total at once.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/text_label.h"
#include "game/shop/AnimarPowerUp.h"

namespace nuko {

class ActivarDaily : public eng::Component {
public:
    eng::Ref<AnimarPowerUp> PanelDaily;

    void onTapped() override { OnClick(); }
    void OnClick();

    ENG_FIELDS(ActivarDaily, PanelDaily)
};

class DesactivarDaily : public eng::Component {
public:
    eng::Ref<AnimarPowerUp> ScriptPanel;

    void onTapped() override { OnClick(); }
    void OnClick();

    ENG_FIELDS(DesactivarDaily, ScriptPanel)
};

class DiasDaily : public eng::Component {
public:
    std::vector<int> Estrellas{1, 1, 2, 2, 3};  // the gift of each day of the series
    std::vector<eng::ObjectRef> Hoy;            // per day: the light on its plate
    std::vector<eng::ObjectRef> Cobrado;        // per day: the tick on its plate
    eng::ObjectRef BotonCobrar;                 // its UiButton is live while a gift is due
    eng::Ref<eng::TextLabel> TextoEstado;       // what the button says
    eng::ObjectRef Aviso;                       // shown while a gift is due (the opener's badge)
    std::string TextoCobrar = "COLLECT";
    std::string TextoCobrado = "SEE YOU TOMORROW";

    void start() override { Actualizar(); }
    // Shows the series as the store holds it.
    void Actualizar();
    // Pays today's gift when one is due; true when it did.
    bool Cobrar();

    ENG_FIELDS(DiasDaily, Estrellas, Hoy, Cobrado, BotonCobrar, TextoEstado, TextoCobrar, TextoCobrado, Aviso)
};

// The collect button: a tap asks the panel's DiasDaily to pay.
class CobrarRegaloDaily : public eng::Component {
public:
    eng::Ref<DiasDaily> Regalo;

    void onTapped() override;

    ENG_FIELDS(CobrarRegaloDaily, Regalo)
};

}  // namespace nuko
