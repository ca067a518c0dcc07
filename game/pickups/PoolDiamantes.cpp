/*
 * Makes the diamond pool and its inherited CrearExplosion callable by name.
 */
#include "game/pickups/PoolDiamantes.h"

namespace nuko {

ENG_REGISTER(PoolDiamantes, ENG_METHOD(PoolDiamantes, CrearExplosion));

}  // namespace nuko
