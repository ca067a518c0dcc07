#pragma once
// The credits roll. When it starts it reads "Creditos": the first time (not 1) it stores 1 and
// the roll ends in EscenaACargar; every later time it ends in the menu (build index 1). The
// black cover FundidoNegro fades out over 1 s while the music AudioJuego comes up; the text (the
// UI element of this object, or a screen-space label, by its position in pixels) rises 920 pixels
// at a steady pace over timeOfTravel seconds; 36 s after the start the cover fades back in over
// 1 s while the music goes quiet, and the scene to end in is loaded.

#include "engine/audio/audio_system.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/ui.h"

namespace nuko {

class TranslateArriba : public eng::Component {
public:
    int EscenaACargar = 32;
    float timeOfTravel = 35;
    eng::Ref<eng::UiImage> FundidoNegro;
    eng::Ref<eng::AudioSource> AudioJuego;

    static constexpr int kMenu = 1;
    static constexpr float kSubida = 920;
    static constexpr double kFinal = 36;
    static constexpr float kFundido = 1;  // a second each way

    void start() override;
    eng::Routine Rodar();
    eng::Routine Entrar();

    ENG_FIELDS(TranslateArriba, EscenaACargar, timeOfTravel, FundidoNegro, AudioJuego)

private:
    // The cover's alpha and the music's volume (1 - alpha) together.
    void oscuridad(float a);
    void ponerAltura(float y);
    float altura() const;
};

}  // namespace nuko
