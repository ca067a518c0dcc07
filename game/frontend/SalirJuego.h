#pragma once
// The title screen's Quit button: a tap ends the game, as closing its window does. The store
// has nothing to save: every value was written the moment it changed.

#include "engine/core/component.h"
#include "engine/core/serialize.h"

namespace nuko {

class SalirJuego : public eng::Component {
public:
    void onTapped() override;
    ENG_NO_FIELDS(SalirJuego)
};

}  // namespace nuko
