#pragma once
// The way to the stardust store, where a player short of stardust would get more.
//
//   GetMoreStardust   a button (on the shop panel, and what the revive button finds): a tap, or
//                     ActivarTienda, puts up the store panel "CanvasTiendaItem" over the screen.
//   CerrarTiendaItem  the store panel's back button (Back, Escape, B): the panel goes.
//
// This edition sells no stardust for money: the store shows its packs and says so.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/serialize.h"
#include "game/shared/StardustStore.h"

namespace nuko {

inline constexpr std::string_view kCanvasTiendaItem = "CanvasTiendaItem";

class GetMoreStardust : public eng::Component, public StardustStore {
public:
    bool Pausa = false;  // the button sits on the pause or death panel (the game is stopped)

    void onTapped() override;
    void ActivarTienda() override;

    ENG_FIELDS(GetMoreStardust, Pausa)
};

class CerrarTiendaItem : public eng::Component {
public:
    void onTapped() override;

    ENG_NO_FIELDS(CerrarTiendaItem)
};

}  // namespace nuko
