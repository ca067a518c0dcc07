/*
 * Each tap applies the fixed flag rather than toggling, so repeated taps leave the panel as it is.
 */
#include "game/services/ActivarPanelProfiler.h"

#include "engine/core/log.h"
#include "engine/core/object.h"

namespace nuko {

void ActivarPanelProfiler::onTapped() {
    if (!PanelGear) return;
    if (Activar) eng::debugLog("settings panel " + PanelGear->name() + " shown");
    PanelGear->setActive(Activar);
}

ENG_REGISTER(ActivarPanelProfiler);

}  // namespace nuko
