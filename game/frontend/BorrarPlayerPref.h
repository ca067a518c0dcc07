#pragma once
// The new-game object of the main menu. One instance (`BotonStart` set) runs the start-up check
// when it is created: a store that was never initialised gets the new-game values, the sound
// setting is applied to the listener.

#include "engine/core/component.h"
#include "engine/core/serialize.h"

namespace nuko {

class BorrarPlayerPref : public eng::Component {
public:
    int PrimeraVez = 0;
    int SonidoOn = 0;
    bool BotonStart = false;  // this instance is not a new-game button

    void awake() override;
    // The new game: every key erased, the new-game values written, the screen refreshed.
    void Borrar();

    ENG_FIELDS(BorrarPlayerPref, PrimeraVez, SonidoOn, BotonStart)
};

}  // namespace nuko
