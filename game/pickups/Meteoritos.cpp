/*
 * Coming into view switches the meteor on and hands its path to the tween system, which does the
 * moving; no update is needed here.
 */
#include "game/pickups/Meteoritos.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_path.h"
#include "engine/tween/tween_system.h"

namespace nuko {

void Meteoritos::onBecameVisible() {
    setEnabled(true);
    const eng::TweenPath* camino = eng::findPath(object());
    if (!camino) {
        // The flag keeps this to one warning, however often the meteor comes into view.
        if (!avisado_) world().warn("Meteoritos on '" + object().name() + "' has no TweenPath to fly");
        avisado_ = true;
        return;
    }
    eng::moveAlongPath(object(), camino->worldPoints(), true,
                       {.time = TiempoPath, .easing = AnimacionPath, .loop = eng::loopOrOnce(TipoLoop)});
}

ENG_REGISTER(Meteoritos);

}  // namespace nuko
