#pragma once
// A level button of a planet's level list. It shows the level's state from the store (padlock
// and number, crown, the gem and coloured panel of a completed level; its stars are the
// AdministrarEstrellas on the same object, told through the message "ActivarEstrella"), and a
// tap on an unlocked level fades to black and loads the level.
//
// A level that opens with an intro cutscene has the cutscene at the build index just before its
// own: the button names the cutscene in EscenaACargar, and once the store holds 1 under the
// name of its Intro value the button loads the level (EscenaACargar + 1) instead.

#include <array>
#include <string>
#include <string_view>

#include "engine/audio/audio_system.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/text_label.h"
#include "engine/render/ui.h"

namespace nuko {

struct IntKey;

class LoadScene : public eng::Component {
public:
    // The intro cutscene before a level; each name is the save key that marks it watched.
    enum class EscenaIntro {
        Nada, IntroBoss01, IntroBoss02, IntroBoss03_01, IntroBoss03_02, IntroBoss03_03, IntroBoss4
    };
    static constexpr std::array<std::string_view, 7> kEscenasIntro{
        "Nada", "IntroBoss01", "IntroBoss02", "IntroBoss03_01", "IntroBoss03_02", "IntroBoss03_03", "IntroBoss4"};
    // The key an intro value is stored under (Nada has none: null).
    static const IntKey* claveIntro(EscenaIntro intro);

    static constexpr float kVelocidadFundido = 1.2f;  // tparam per second: a fade of 0.83 s

    int EscenaACargar = 0;  // build index loaded by the tap
    int NivelDatos = 0;     // level slot
    EscenaIntro Intro = EscenaIntro::Nada;
    bool IsMundo = false;   // load EscenaACargar itself; otherwise the loading scene (index 0)
    eng::Ref<eng::UiImage> Corona;
    eng::Ref<eng::UiImage> Candado;
    eng::Ref<eng::TextLabel> LabelLevel;
    eng::Ref<eng::UiImage> SpritePanel;  // the button's own image when not set
    eng::Ref<eng::UiImage> SpriteGema;
    eng::SpriteRef gemaConseguida;
    eng::SpriteRef panelNuevoColores;
    eng::Ref<eng::UiImage> FundidoNegro;
    eng::Ref<eng::AudioSource> AudioJuego;
    bool NivelDesbloqueado = false;
    bool Pulsado = false;  // the intro check is made once
    bool Fundido = false;  // fading out to the level
    float tparam = 0;
    float alpha = 0;       // the cover's alpha

    void awake() override;
    void start() override;
    void update() override;
    void onTapped() override;
    // Shows the level as the store says now.
    void ComprobarBloqueo();

    friend void to_json(eng::Json& j, const EscenaIntro& e);
    friend void from_json(const eng::Json& j, EscenaIntro& e);

    ENG_FIELDS(LoadScene, EscenaACargar, NivelDatos, Intro, IsMundo, Corona, Candado, LabelLevel, SpritePanel,
               SpriteGema, gemaConseguida, panelNuevoColores, FundidoNegro, AudioJuego, NivelDesbloqueado, Pulsado,
               Fundido, tparam, alpha)
};

}  // namespace nuko
