#pragma once
// The results of a flight stage, on its "FinEscena". The stage is rated by the last ring the
// ship flew through (`Estrellas`, written by the rings): none "SC", ring 1 "B", 2 "A", 3 "A+".
// When the fuel is gone (ActivarFinal) the drain stops, the camera falls behind, the planet
// `NivelPlaneta` opens whatever the result, and 3 s later the ship stops, the panel slides in
// with the end buttons, the stars are
// awarded and the stage's results are stored together: its stardust, its class (only ever
// raised), the crown (a flight stage's crown is its "A+"), its completion, the next slot and a
// better best score. A death (1) or a pause (2) shows the same panel and stores nothing but a
// better best score.
//
// The panel (`CamaraEstadisticas`) carries the panel slide AnimarMenu. Labels: [0] and [2] the
// stardust, [1] and [3] the best score; `NewRecord` shows on a new best score.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/render_system.h"
#include "engine/render/text_label.h"
#include "game/progress/EstrellasPanel.h"
#include "game/shared/BonusResults.h"
#include "game/shared/SaveData.h"

namespace nuko {

class ManejadorNiveles;
class ScrollAutomaticoNuevo;

class EstadisticaBonus : public eng::Component, public BonusResults {
public:
    std::string Clase;            // "SC", "B", "A" or "A+" once rated; empty before
    int NivelGuardarDatos = 0;    // the stage's level slot
    int NivelPlaneta = 0;         // the planet slot the stage opens
    int Estrellas = 0;            // the number of the last ring passed (0: none)
    int Stardust = 0;             // collected (halved while "DobleValor" is 1)
    int NumStartdustTotal = 100;
    int ListaScore = 0;           // the best score, as shown
    std::vector<bool> ListaCorona = std::vector<bool>(kLevelSlots, false);

    std::vector<eng::Ref<eng::TextLabel>> LabelEstadisticas;
    eng::Ref<eng::TextLabel> NewRecord;  // switched on with a new best score
    eng::ObjectRef CamaraEstadisticas;
    eng::ObjectRef ObjetosFinal;         // the end buttons
    eng::Ref<eng::Renderer> Corona;
    eng::ObjectRef Estrella1, Estrella2, Estrella3;
    std::vector<eng::ObjectRef> EstrellaColor;
    eng::ObjectRef Gema, GemaColor;
    eng::ClipRef SonidoEstrella;
    eng::Ref<ScrollAutomaticoNuevo> ScriptScroll;  // the camera follower

    // Found when it starts.
    eng::ObjectRef ScriptControl;      // the ship, tagged "Player"
    eng::ObjectRef ScriptBarra;        // the fuel bar "SliderFuel"
    eng::Ref<ManejadorNiveles> Niveles;

    static constexpr double kEsperaFinal = 3;  // game seconds from the empty bar to the results
    static constexpr double kEsperaGema = 1;   // after the third star

    // The class of a stage by the last ring passed; empty for a number that is no ring.
    static std::string_view claseDeAros(int estrellas);

    void start() override;

    // BonusResults: a ring passed, the fuel gone.
    void setEstrellas(int numeroAro) override { Estrellas = numeroAro; }
    void ActivarFinal() override;

    // 0: the stage is over; 1: the ship was destroyed; 2: the player paused.
    void HacerEstadistica(int Trigger);
    void AddStardust() { Stardust += 1; }
    void CalcularClase();
    void GuardarPlayerPref();
    void AplicarScore();
    void EscribirTexto();
    eng::Routine DelayFinal();
    eng::Routine OtorgarEstrellas(int ultima);

    ENG_FIELDS(EstadisticaBonus, Clase, NivelGuardarDatos, NivelPlaneta, Estrellas, Stardust, NumStartdustTotal,
               ListaScore, ListaCorona, LabelEstadisticas, NewRecord, CamaraEstadisticas, ObjetosFinal, Corona, Estrella1,
               Estrella2, Estrella3, EstrellaColor, Gema, GemaColor, SonidoEstrella, ScriptScroll)

private:
    ManejadorNiveles* niveles();
    EstrellasPanel estrellasPanel() const;
    bool coronaDelSlot() const;

    bool final_ = false;      // the fuel ran out once
    bool terminado_ = false;  // the stage ends once
    int otorgadas_ = 0;       // stars awarded so far
};

}  // namespace nuko
