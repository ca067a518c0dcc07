#pragma once
// Three stars that show the best class stored for a level slot: none coloured for "SC" (or an
// empty entry), then one, two or three for "B", "A" and "A+". The galaxy map's level buttons and
// the death panel of the flight stages call ActivarEstrella; the stars are the children named
// "Estrella1" to "Estrella3".

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/ui.h"

namespace nuko {

class AdministrarEstrellas : public eng::Component {
public:
    eng::Ref<eng::UiImage> Estrella1, Estrella2, Estrella3;  // found by child name when enabled
    eng::SpriteRef starGrey, starColor;
    int NivelGuardarDatos = 0;  // the level slot

    void onEnable() override;
    void ActivarEstrella();

    ENG_FIELDS(AdministrarEstrellas, starGrey, starColor, NivelGuardarDatos)

private:
    void buscarEstrellas();
};

}  // namespace nuko
