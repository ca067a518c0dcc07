#pragma once
// A button of the profile screen that replays an intro: the intro's scene name is also the key
// it is recorded under once watched. A watched intro's button hides its padlock and, tapped,
// fades the screen to black and the music out (about 0.56 s) and plays the intro; an intro not
// watched yet shows SpriteBloqueado and ignores taps.
//
// Scene objects: its own image (SpriteBloqueado goes there), the padlock image (SpriteCandado),
// the cover (FundidoNegro) and the music (AudioJuego).

#include <string>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace eng {
class UiImage;
class AudioSource;
}  // namespace eng

namespace nuko {

class ActivarIntroPerfil : public eng::Component {
public:
    std::string NombreEscena;
    int EscenaActiva = 0;
    eng::SpriteRef SpriteBloqueado;
    eng::Ref<eng::UiImage> SpriteCandado;
    eng::Ref<eng::UiImage> FundidoNegro;
    eng::Ref<eng::AudioSource> AudioJuego;
    bool Fundido = false;
    float tparam = 0;
    float alpha = 0;

    static constexpr float kVelocidadFundido = 1.8f;  // tparam per second

    void start() override;
    void update() override;
    void onTapped() override;

    ENG_FIELDS(ActivarIntroPerfil, NombreEscena, SpriteBloqueado, SpriteCandado, FundidoNegro, AudioJuego)

private:
    bool cargado_ = false;
};

}  // namespace nuko
