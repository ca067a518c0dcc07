#pragma once
// The bonus stage button: a planet button of the galaxy map that loads its flight stage
// directly. A tap does nothing while the planet button on the same object is locked; otherwise
// the cover fades to opaque over 1 s of real time and build index `NivelACargar` loads at once.
// Set `Fundido` in the scene data for the slow way instead: the cover fades in 50 frames as the
// music dies away, then the stage's index is stored and the loading scene goes on to it.
//
// Scene objects: the cover (the object "FundidoNegro" when not set) and the music source.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace eng {
class AudioSource;
class UiImage;
}  // namespace eng

namespace nuko {

class CargarEscenaBonus : public eng::Component {
public:
    int NivelACargar = 0;
    eng::Ref<eng::UiImage> FundidoNegro;
    bool Fundido = false;
    float tparam = 0;
    eng::Ref<eng::AudioSource> AudioJuego;

    static constexpr float kPasoFundido = 0.02f;  // a frame's step of the slow fade
    static constexpr float kTiempoCortina = 1;    // seconds of real time of the tap's fade

    void onTapped() override;
    void update() override;

    ENG_FIELDS(CargarEscenaBonus, NivelACargar, FundidoNegro, Fundido, tparam, AudioJuego)

private:
    float alpha_ = 0;
};

}  // namespace nuko
