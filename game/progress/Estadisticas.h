#pragma once
// The results of a level, on "FinEscena" at the end of it. When the level is completed
// (Nuko walks into the trigger volume, or the gift meteor of a boss level calls
// HacerEstadistica(0)) it rates the run by the stardust collected, or on a boss level by the
// seconds left on the timer, awards the stars and the gem on the results panel and stores the
// progress of the level slot. When Nuko dies (1) or the player pauses (2) it fills the same
// panel without rating: the pause shows the stored class.
//
// The panel (`CamaraEstadisticas`) carries the panel slide AnimarMenu. Star places `Estrella1`
// to `Estrella3` and the gem place `Gema` give where the coloured stars (`EstrellaColor`) and
// the coloured gem (`GemaColor`) go and how much they grow. Labels: [0] stardust "n/50" or the
// time left, [1] best score, [2] stardust again, [3] best score again.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/render_system.h"
#include "engine/render/text_label.h"
#include "game/progress/EstrellasPanel.h"
#include "game/shared/SaveData.h"

namespace nuko {

class AnimarMenu;
class ManejadorNiveles;

class Estadisticas : public eng::Component {
public:
    std::string Clase;           // "SC", "B", "A" or "A+" once rated; empty before
    int NivelGuardarDatos = 0;   // the level slot
    bool IsBoss = false;         // rated by the seconds left instead of the stardust
    int Stardust = 0;            // collected in this run (halved while "DobleValor" is 1)
    int NumStartdustTotal = 50;  // what the level holds, the denominator on the panel
    float SegundosRestantes = 0;
    bool isCorona = false;       // the level's crown is won (the gift meteor sets it too)
    std::vector<bool> ListaCorona = std::vector<bool>(kLevelSlots, false);
    int ListaScore = 0;          // the best score, as shown

    std::vector<eng::Ref<eng::TextLabel>> LabelEstadisticas;
    eng::ObjectRef CamaraEstadisticas;
    eng::ObjectRef ObjetosPausa, ObjetosFin;
    eng::Ref<eng::Renderer> Corona;
    eng::ObjectRef Estrella1, Estrella2, Estrella3;
    std::vector<eng::ObjectRef> EstrellaColor;
    eng::ObjectRef Gema, GemaColor;
    eng::ClipRef SonidoEstrella;

    // Found at run time.
    eng::Ref<ManejadorNiveles> Niveles;     // on "ManejadorNiveles", at start
    std::vector<eng::ObjectRef> AudioRayo;  // tagged "Rayo", when the results start

    static constexpr double kEsperaPanel = 1.5;  // seconds of game time before slide and rating
    static constexpr double kEsperaGema = 3;     // seconds after the rating

    // The class of an ordinary level by stardust: below 20 "SC", below 40 "B", below 50 "A",
    // else "A+" (levels hold 50; a doubled count above that rates as all of it).
    static std::string_view claseDeStardust(int stardust);
    // The class of a boss level by seconds left: below 25 "SC", below 40 "B", up to 50 "A",
    // above "A+".
    static std::string_view claseDeSegundos(float segundos);

    void start() override;
    void onTriggerEnter(eng::Collider& other) override;

    // 0: the level is completed; 1: Nuko has died; 2: the player paused.
    void HacerEstadistica(int Trigger);

    eng::Routine AnimarPanel();
    void CalcularClase();
    eng::Routine HacerClaseRutina();
    eng::Routine HacerClaseRutinaBoss();
    void HacerClaseSC();
    void HacerClaseB();
    void HacerClaseA();
    void HacerClaseAPlus();
    // Awards stars 1 to `ultima`, each one when the one before has grown.
    eng::Routine OtorgarEstrellas(int ultima);
    eng::Routine ColocarGema();
    void CalcularClaseEnPausa();
    void AplicarScore();
    void GuardarPlayerPref();

    ENG_FIELDS(Estadisticas, Clase, NivelGuardarDatos, IsBoss, Stardust, NumStartdustTotal, SegundosRestantes, isCorona,
               ListaCorona, ListaScore, LabelEstadisticas, CamaraEstadisticas, ObjetosPausa, ObjetosFin, Corona,
               Estrella1, Estrella2, Estrella3, EstrellaColor, Gema, GemaColor, SonidoEstrella)

private:
    ManejadorNiveles* niveles();
    eng::Object* estrellaColor(int i) const;  // i from 1 to 3
    EstrellasPanel estrellasPanel() const;
    void aplicarClase(std::string_view clase);
    void escribirTextos();

    bool terminado_ = false;  // a level ends once
    // The coloured stars' scales before anything showed them: a pause shows the stored class
    // at unit scale, and a level ending after a pause awards its stars from these again.
    std::vector<eng::Vec3> escalasIniciales_;
};

// ---- shared by the results panels

// Switches on the colour blink (RandomizeColorLabel) of a label, adding it when the label has none.
void activarParpadeo(eng::TextLabel* label);
// The panel slide of a panel (on it or below it); null when it has none.
AnimarMenu* menuDelPanel(eng::Object* panel);

}  // namespace nuko
