/*
 * Reads the intro's saved value once at start and picks the button's look from it. An accepted tap
 * then starts one fade, shared by cover and music, which ends by loading the scene.
 */
#include "game/cutscenes/ActivarIntroPerfil.h"

#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/ui.h"
#include "game/shared/SaveData.h"

namespace nuko {

void ActivarIntroPerfil::start() {
    // An empty name reads no save key and counts as not watched.
    EscenaActiva = NombreEscena.empty() ? 0 : SaveData(world()).get(IntKey{NombreEscena});
    eng::debugLog("intro " + NombreEscena + " " + std::to_string(EscenaActiva));
    if (EscenaActiva != 0) {
        if (SpriteCandado) SpriteCandado->setEnabled(false);
    } else if (auto* image = get<eng::UiImage>()) {
        if (SpriteBloqueado) image->sprite = SpriteBloqueado;
    }
}

void ActivarIntroPerfil::onTapped() {
    if (EscenaActiva == 1) Fundido = true;
}

void ActivarIntroPerfil::update() {
    if (!Fundido || cargado_) return;
    tparam = std::min(1.f, tparam + kVelocidadFundido * world().deltaTime());
    alpha = tparam;
    if (FundidoNegro) FundidoNegro->color.a = alpha;
    if (AudioJuego) AudioJuego->setVolume(1 - tparam);
    if (tparam < 1) return;
    // Set before the load, so later frames return early and the scene is requested once.
    cargado_ = true;
    world().loadScene(NombreEscena);
}

ENG_REGISTER(ActivarIntroPerfil);

}  // namespace nuko
