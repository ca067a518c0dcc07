/*
 * The two halves of a death, called some time apart: the first slows the level, the second muffles
 * it and brings in the panel, and a null pointer just skips its step.
 */
#include "game/core/PanelMuerte.h"

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/PausaNuko.h"
#include "game/progress/AnimarMenu.h"
#include "game/shared/GameAudio.h"
#include "game/shared/PanelHelpers.h"
#include "game/shared/PlayerControl.h"
#include "game/shared/SceneLookup.h"

namespace nuko {

void empezarMuerte(eng::World& world, const eng::ClipRef& sonido, PlayerControl* control, const eng::TemplateRef& efecto,
                   eng::Object* cuerpo) {
    playAtCamera(world, sonido);
    setPauseImageEnabled(world, false);
    if (control) control->setControlEnabled(false);
    // Reads the body's position now, so the caller must hide or remove it afterwards.
    if (efecto && cuerpo) world.instantiate(efecto, cuerpo->position(), mainCameraEuler(world));
    world.setTimeScale(0.5f);
}

void abrirPanelMuerte(eng::AudioHighPassFilter* filtro, eng::Object* panel) {
    if (filtro) {
        // The tween changes only the filter's values, so the filter itself is switched on here.
        filtro->setEnabled(true);
        tweenFiltroPausa(*filtro, FiltroPausa::kCorteMudo, FiltroPausa::kResonanciaMuda, FiltroPausa::kTiempoMudo);
    }
    if (!panel) return;
    panel->setActive(true);
    if (auto* menu = panel->getInChildren<AnimarMenu>()) menu->AnimarInicio();
}

}  // namespace nuko
