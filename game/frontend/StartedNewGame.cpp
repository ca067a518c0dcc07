/*
 * Swaps the title image for the galaxy image and the header bar, then applies the IsStart and
 * IsQuit effects through ActivarCamaraGalaxia. The sequence runs in awake and again on a tap, and
 * a step whose reference is unset is skipped.
 */
#include "game/frontend/StartedNewGame.h"

#include "engine/core/object.h"
#include "game/frontend/ActivarCamara.h"

namespace nuko {

namespace {

void mostrarPantalla(const eng::Ref<eng::UiImage>& pantalla, bool on) {
    if (pantalla) pantalla->object().setActive(on);
}

}  // namespace

void StartedNewGame::awake() {
    mostrarPantalla(CamaraOrigen, false);
    if (CamaraCabecera) CamaraCabecera->setActive(true);
    // Only the image component is enabled here; the tap activates its whole object.
    if (CamaraDestino) CamaraDestino->setEnabled(true);
    ActivarCamaraGalaxia();
}

void StartedNewGame::onTapped() {
    mostrarPantalla(CamaraOrigen, false);
    mostrarPantalla(CamaraDestino, true);
    if (CamaraCabecera) CamaraCabecera->setActive(true);
    ActivarCamaraGalaxia();
}

void StartedNewGame::ActivarCamaraGalaxia() {
    if (IsQuit && ScriptBrillo) ScriptBrillo->ActivarEnable();
    if (IsStart && FundidoNegro) FundidoNegro->color = kCoverTransparente;
}

ENG_REGISTER(StartedNewGame, ENG_METHOD(StartedNewGame, ActivarCamaraGalaxia));

}  // namespace nuko
