#pragma once
// The end of the final level, on its "FinEscena": no class and no stars, only the time left and
// the best score. Beating the last boss (HacerEstadistica(0)) opens the next level slot and the
// next planet, plays the closing music, stops the game clock and reports a new best score to
// the leaderboard. At death (1) it only updates the best score; at pause (2) it only writes the
// texts. Labels: [0] the seconds left, [1] the best score.
//
// The leaderboard belongs to the platform services: the report goes to the first behaviour
// taking the Leaderboard role (game/shared/Leaderboard.h), board "GC_TotalScore", and its
// answer comes back as ScoreReportado(true or false). Without one no report is made.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/text_label.h"
#include "game/progress/ScoreAcumuladoScript.h"

namespace nuko {

class EstadisticasFinal : public eng::Component {
public:
    int NivelGuardarDatos = 0;  // the level slot
    int NivelPlaneta = 0;       // the planet slot that opens
    float SegundosRestantes = 0;
    int ListaScore = 0;
    std::vector<eng::Ref<eng::TextLabel>> LabelEstadisticas;
    eng::Ref<eng::TextLabel> NewRecord;
    eng::ObjectRef CamaraEstadisticas;
    eng::ObjectRef ObjetosResucitar, ObjetosPausa, ObjetosFin;
    eng::ClipRef MusicaFinal;
    eng::Ref<ScoreAcumuladoScript> ScriptScore;  // found on "AcumulacionScore"

    static constexpr std::string_view kTablero = "GC_TotalScore";

    void start() override;
    void onTriggerEnter(eng::Collider& other) override;

    // 0: the final boss is beaten; 1: Nuko has died; 2: the player paused.
    void HacerEstadistica(int Trigger);
    void AplicarScore();
    // The leaderboard's answer to the report.
    void ScoreReportado(bool exito);

    ENG_FIELDS(EstadisticasFinal, NivelGuardarDatos, NivelPlaneta, SegundosRestantes, ListaScore, LabelEstadisticas,
               NewRecord, CamaraEstadisticas, ObjetosResucitar, ObjetosPausa, ObjetosFin, MusicaFinal)

private:
    ScoreAcumuladoScript* holder();
    void reportar(int score);
    void tocarMusicaFinal();

    bool terminado_ = false;  // a level ends once
};

}  // namespace nuko
