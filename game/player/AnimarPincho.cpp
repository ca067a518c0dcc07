#include "game/player/AnimarPincho.h"

#include "engine/core/object.h"
#include "engine/tween/tween_system.h"

namespace nuko {

// Off until a camera sees it (visibility hooks reach a disabled behaviour).
void AnimarPincho::awake() { setEnabled(false); }

void AnimarPincho::start() {
    eng::moveBy(object(), {ValorX, ValorY, 0},
                {.time = TiempoAnimacion, .delay = Delay, .easing = "easeInOutSine", .loop = "pingPong"});
}

void AnimarPincho::onBecameVisible() { setEnabled(true); }
void AnimarPincho::onBecameInvisible() { setEnabled(false); }

ENG_REGISTER(AnimarPincho);

}  // namespace nuko
