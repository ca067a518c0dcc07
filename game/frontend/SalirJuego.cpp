/*
 * Turns a tap on the button into the world's quit request.
 */
#include "game/frontend/SalirJuego.h"

#include "engine/core/world.h"

namespace nuko {

void SalirJuego::onTapped() { world().requestQuit(); }

ENG_REGISTER(SalirJuego);

}  // namespace nuko
