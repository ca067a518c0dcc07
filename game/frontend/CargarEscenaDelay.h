#pragma once
// The loader of the transition scenes: the scene fades in from black, TiempoDelay seconds after
// it starts it fades to black, and build index NivelACargar loads. The two fades share tparam;
// when the wait is shorter than the fade in, the fade to black takes over from there.
//
// Scene objects: the cover image (FundidoNegro; the object "FundidoNegro" when not set).

#include <map>
#include <string>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/ui.h"

namespace nuko {

class CargarEscenaDelay : public eng::Component {
public:
    int NivelACargar = 0;
    float TiempoDelay = 0.5f;  // seconds of game time before the fade to black
    std::map<int, std::string> NivelesNombre;  // filled at start
    std::string NombreNivel;
    eng::Ref<eng::UiImage> FundidoNegro;
    bool Fundido = false;  // fading in
    bool Apagado = false;  // fading out
    float tparam = 0;
    float alpha = 0;

    static constexpr float kVelocidadFundido = 1.2f;  // tparam per second of game time

    void start() override;
    void update() override;
    // Fading in, then after TiempoDelay the fade to black.
    eng::Routine Delay();

    ENG_FIELDS(CargarEscenaDelay, NivelACargar, TiempoDelay, NivelesNombre, NombreNivel, FundidoNegro, Fundido, Apagado,
               tparam, alpha)
};

}  // namespace nuko
