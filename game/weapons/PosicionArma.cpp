/*
 * Reads the saved suit once at start; the robot suit also sets the local z to 0.
 */
#include "game/weapons/PosicionArma.h"

#include "engine/core/object.h"
#include "game/shared/SaveData.h"

namespace nuko {

void PosicionArma::start() {
    if (SaveData(world()).get(SaveKeys::TrajeNuko) != Suits::Robot) return;
    object().setLocalPosition({object().localPosition().x, kAlturaRobot, 0});
}

ENG_REGISTER(PosicionArma);

}  // namespace nuko
