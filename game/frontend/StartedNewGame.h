#pragma once
// The start button of the title screen: it leads to the galaxy map with the header bar, and
// lights the newest planet's glow (IsQuit). It shows the galaxy once when it is created too.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/ui.h"
#include "game/frontend/LoadPlanet.h"

namespace nuko {

class StartedNewGame : public eng::Component {
public:
    eng::Ref<eng::UiImage> CamaraOrigen;   // the title screen's image
    eng::Ref<eng::UiImage> CamaraDestino;  // the galaxy screen's image
    eng::ObjectRef CamaraCabecera;         // the header bar
    bool IsStart = false;                  // the cover turns transparent white
    bool IsQuit = false;                   // the planet glow is enabled
    eng::Ref<ActivarBrilloPlaneta> ScriptBrillo;
    eng::Ref<eng::UiImage> FundidoNegro;

    void awake() override;
    void onTapped() override;
    void ActivarCamaraGalaxia();

    ENG_FIELDS(StartedNewGame, CamaraOrigen, CamaraDestino, CamaraCabecera, IsStart, IsQuit, ScriptBrillo, FundidoNegro)
};

}  // namespace nuko
