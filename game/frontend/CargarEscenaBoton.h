#pragma once
// An end or continue button of the results and pause panels. A tap fades the screen to black in
// 50 frames (whatever the frame rate, and while the clock stands still) as the music dies away,
// then starts the clock again and loads build index NivelACargar. Unless the button continues the
// run or rolls the credits, the accumulated score is reset at the tap. Further taps change
// nothing.
//
// Scene objects: the cover image (FundidoNegro; the object "FundidoNegro" when not set); found
// when created: the music source on "CamaraNuko" and, unless IsCreditos, the accumulated-score
// holder on "AcumulacionScore".

#include <array>
#include <string_view>

#include "engine/audio/audio_system.h"
#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/ui.h"

namespace nuko {

class ScoreAcumuladoScript;

// The cutscene before a boss: its value names the save key that marks it as seen.
enum class EscenaIntro { Nada, IntroBoss01, IntroBoss02, IntroBoss03_01, IntroBoss03_02, IntroBoss03_03, IntroBoss04 };
ENG_ENUM(EscenaIntro, std::string_view("Nada"), std::string_view("IntroBoss01"), std::string_view("IntroBoss02"),
         std::string_view("IntroBoss03_01"), std::string_view("IntroBoss03_02"), std::string_view("IntroBoss03_03"),
         std::string_view("IntroBoss04"))

class CargarEscenaBoton : public eng::Component {
public:
    int NivelACargar = 0;
    bool IsContinuar = false;  // the run goes on: the accumulated score is kept
    bool IsCreditos = false;   // the credits: no accumulated score to reset
    bool NextBoss = false;
    bool BossFinal = false;
    bool IsBonus = false;
    bool Pulsado = false;  // tapped once: later taps are ignored
    bool Fundido = false;
    EscenaIntro Intro = EscenaIntro::Nada;
    eng::Ref<eng::UiImage> FundidoNegro;
    float tparam = 0;
    float alpha = 0;

    // Found when created.
    eng::Ref<eng::AudioSource> AudioJuego;   // the music on "CamaraNuko"
    eng::Ref<ScoreAcumuladoScript> ScriptScore;  // the holder on "AcumulacionScore"

    static constexpr float kPasoFundido = 0.02f;  // per frame: a fade of 50 frames

    void awake() override;
    void onTapped() override;
    void update() override;

    ENG_FIELDS(CargarEscenaBoton, NivelACargar, IsContinuar, IsCreditos, NextBoss, BossFinal, IsBonus, Pulsado, Fundido,
               Intro, FundidoNegro, tparam, alpha)

private:
    void buscarScore();
};

}  // namespace nuko
