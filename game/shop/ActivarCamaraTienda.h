#pragma once
// The menu's shop screens, reached from the header bar (the back button "Salir" steps back
// through them by the flags these buttons set):
//
//   ActivarCamaraTienda         the shop button on "BotonTienda": the weapon shop screen
//                               (header "STARDUST") in place of the screen shown now (the coins
//                               screen too); one tap back returns to the galaxy map, on every
//                               visit. Whenever the menu comes back to the galaxy map the shop
//                               is set to open from there (ShopButton).
//   ActivarCamaraTiendaMonedas  the coins-shop button: the stardust store screen (header
//                               "SHOP"), from the weapon shop. It is also what a purchase short
//                               of stardust opens in the menu.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/text_label.h"
#include "game/frontend/ActivarCamara.h"
#include "game/shared/ShopButton.h"

namespace nuko {

class ActivarCamaraTienda : public eng::Component, public ShopButton {
public:
    eng::Ref<eng::TextLabel> LabelCabecera;  // the header, found by name when unset
    eng::ObjectRef CamaraOrigen;             // the screen the shop opens from
    eng::ObjectRef CamaraDestinoTienda1;     // the weapon shop screen
    eng::Ref<ActivarCamara> CamaraSalirSiguiente;  // the back button
    // Set once the shop was opened or the menu came back to the galaxy; nothing reads it now that
    // every tap replaces the screen shown, but the scene data may set it.
    bool Tienda = false;
    bool TiendaMonedas = false;  // the coins shop is what shows

    void awake() override;
    void onTapped() override;
    void volverAGalaxia(eng::Object* galaxia) override;

    ENG_FIELDS(ActivarCamaraTienda, LabelCabecera, CamaraOrigen, CamaraDestinoTienda1, CamaraSalirSiguiente, Tienda,
               TiendaMonedas)
};

class ActivarCamaraTiendaMonedas : public eng::Component {
public:
    eng::Ref<eng::TextLabel> LabelCabecera;
    eng::ObjectRef CamaraOrigenTienda2;   // the weapon shop screen
    eng::ObjectRef CamaraDestinoTienda2;  // the stardust store screen
    eng::Ref<ActivarCamara> CamaraSalirSiguiente;
    eng::Ref<ActivarCamaraTienda> ScriptCamaraTienda;
    bool Tienda = false;  // set: it opens the store; clear: it goes back to the weapon shop

    void awake() override;
    void onTapped() override;

    ENG_FIELDS(ActivarCamaraTiendaMonedas, LabelCabecera, CamaraOrigenTienda2, CamaraDestinoTienda2,
               CamaraSalirSiguiente, ScriptCamaraTienda, Tienda)
};

}  // namespace nuko
