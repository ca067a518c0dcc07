/*
 * Makes the meteor pool and its inherited CrearExplosion callable by name.
 */
#include "game/pickups/PoolMeteorito.h"

namespace nuko {

ENG_REGISTER(PoolMeteorito, ENG_METHOD(PoolMeteorito, CrearExplosion));

}  // namespace nuko
