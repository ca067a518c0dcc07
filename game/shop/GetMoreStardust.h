#pragma once
// The way to the stardust store, where a player short of stardust would get more.
//
//   GetMoreStardust   a button (on the shop panel, and what the revive button finds): a tap, or
//                     ActivarTienda, puts up the store panel "CanvasTiendaItem" over the screen.
//   CerrarTiendaItem  the store panel's back button (Back, Escape, B): the panel goes.
//   PaqueteStardust   a pack of the store (and of the menu's coins screen), a button: a tap,
//                     Enter or A is answered by the store's notice, which says again, with a
//                     bump, that nothing is sold here.
//
// This edition sells no stardust for money: the store shows its packs and says so.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "game/shared/StardustStore.h"

namespace eng {
class TextLabel;
}

namespace nuko {

inline constexpr std::string_view kCanvasTiendaItem = "CanvasTiendaItem";
inline constexpr std::string_view kAvisoSinCompras = "Purchases are not available in this edition.";

class GetMoreStardust : public eng::Component, public StardustStore {
public:
    bool Pausa = false;  // the button sits on the pause or death panel (the game is stopped)

    void onTapped() override;
    void ActivarTienda() override;

    ENG_FIELDS(GetMoreStardust, Pausa)
};

class PaqueteStardust : public eng::Component {
public:
    eng::Ref<eng::TextLabel> Aviso;  // the store's notice

    void onTapped() override;

    // The notice's bump: how much it grows and for how long (real time: the store also opens
    // over a stopped game).
    static constexpr float kBump = 1.15f;
    static constexpr float kBumpSeconds = 0.4f;

    ENG_FIELDS(PaqueteStardust, Aviso)
};

class CerrarTiendaItem : public eng::Component {
public:
    void onTapped() override;

    ENG_NO_FIELDS(CerrarTiendaItem)
};

}  // namespace nuko
