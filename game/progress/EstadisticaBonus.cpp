/*
 * Ends a flight stage: stops the flight, rates it, awards the stars and stores the result.
 * ActivarFinal starts a wait that leads to HacerEstadistica(0), which may also be called directly,
 * so each has its own flag against a second ending. CalcularClase has to run before
 * GuardarPlayerPref, which stores the Clase it sets, and the texts are written last because they
 * show the final Stardust and ListaScore. A death or a pause goes through the same method but
 * skips the rating and the stage's saving.
 */
#include "game/progress/EstadisticaBonus.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/camera/ScrollAutomaticoNuevo.h"
#include "game/core/ManejadorNiveles.h"
#include "game/flight/BarraNave.h"
#include "game/flight/ControlNave.h"
#include "game/progress/AnimarMenu.h"
#include "game/progress/Estadisticas.h"
#include "game/shared/PanelHelpers.h"
#include "game/shared/PanelText.h"
#include "game/shared/SceneContract.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"

namespace nuko {

// The ring number is an index into Rankings::ordered, so 0 gives "SC" and 3 gives "A+". A number
// outside the table gives an empty view, which CalcularClase takes as no rating.
std::string_view EstadisticaBonus::claseDeAros(int estrellas) {
    if (estrellas < 0 || estrellas >= int(Rankings::ordered.size())) return {};
    return Rankings::ordered[std::size_t(estrellas)];
}

void EstadisticaBonus::start() {
    eng::World& w = world();
    ScriptControl = w.findWithTag(Tags::Player);
    ScriptBarra = w.find(ObjectNames::SliderFuel);
    // Called only to fill Niveles early; later calls search again only while it is unset.
    niveles();
}

ManejadorNiveles* EstadisticaBonus::niveles() {
    if (!Niveles) Niveles = findOn<ManejadorNiveles>(world(), ObjectNames::ManejadorNiveles);
    return Niveles.get();
}

// Reads the copy in ListaCorona, not the save, so the answer is as fresh as the last load or
// change of that list. A slot outside the list counts as having no crown.
bool EstadisticaBonus::coronaDelSlot() const {
    const int n = NivelGuardarDatos;
    return n >= 0 && std::size_t(n) < ListaCorona.size() && ListaCorona[std::size_t(n)];
}

// ---- the end of the stage

void EstadisticaBonus::ActivarFinal() {
    // Later calls return here, so the planet is opened and the wait started once.
    if (final_) return;
    final_ = true;
    if (auto* barra = ScriptBarra ? ScriptBarra->get<BarraNave>() : nullptr) barra->CancelarBarra();
    if (!ScriptScroll) ScriptScroll = world().findOfType<ScrollAutomaticoNuevo>();
    if (ScrollAutomaticoNuevo* camara = ScriptScroll.get()) camara->CambiarIzquierda();
    // The planet opens whatever the result, before the panel shows anything.
    SaveData(world()).unlockPlanet(NivelPlaneta);
    startRoutine(&EstadisticaBonus::DelayFinal);
}

eng::Routine EstadisticaBonus::DelayFinal() {
    co_await eng::Seconds(kEsperaFinal);
    HacerEstadistica(0);
}

void EstadisticaBonus::HacerEstadistica(int Trigger) {
    // Only the end of the stage is limited to one run; deaths and pauses may fill the panel
    // repeatedly.
    if (Trigger == 0) {
        if (terminado_) return;
        terminado_ = true;
    }
    eng::World& w = world();
    SaveData save(w);

    // Loaded first because coronaDelSlot looks in this list.
    ListaCorona = save.get(SaveKeys::DatosCorona);
    if (Corona) Corona->setEnabled(coronaDelSlot());

    if (CamaraEstadisticas) {
        CamaraEstadisticas->setActive(true);
        if (AnimarMenu* menu = menuDelPanel(CamaraEstadisticas.get())) menu->AnimarInicio();
    }
    // The end buttons belong to the end of the stage: the pause and death views keep their own.
    if (Trigger == 0 && ObjetosFinal) ObjetosFinal->setActive(true);

    if (ManejadorNiveles* n = niveles()) {
        // Taken afresh from the keeper at each call, so the halving does not pile up: a count of
        // 40 shows as 20 after a second pause too. An odd count is rounded down.
        Stardust = n->Stardust;
        if (save.get(SaveKeys::DobleValor) == 1) Stardust /= 2;
    } else {
        w.warn("EstadisticaBonus: no \"ManejadorNiveles\" in the scene; the stardust of the stage is unknown");
    }

    if (Trigger == 0) {
        // The stage is over: the ship and its fuel stop for good (also when the results were
        // called without the bar running out first).
        if (auto* nave = ScriptControl ? ScriptControl->get<ControlNave>() : nullptr) nave->CancelarVelocidad();
        if (auto* barra = ScriptBarra ? ScriptBarra->get<BarraNave>() : nullptr) barra->CancelarBarra();
        setPauseImageEnabled(w, false);
        ListaCorona = save.get(SaveKeys::DatosCorona);
        // The stage's results are kept together or not at all.
        save.batch([&] {
            // The stars it awards run on in a routine of their own; the saving below does not wait
            // for them.
            CalcularClase();
            GuardarPlayerPref();
            AplicarScore();
        });
    } else {
        AplicarScore();
    }
    EscribirTexto();
}

// ---- rating

void EstadisticaBonus::CalcularClase() {
    const std::string_view clase = claseDeAros(Estrellas);
    // A number that is no ring leaves Clase as it was and awards nothing.
    if (clase.empty()) return;
    Clase = std::string(clase);
    // "SC" is worth 0 stars, so no routine starts for it.
    if (int estrellas = rankingStars(clase); estrellas > 0) startRoutine(&EstadisticaBonus::OtorgarEstrellas, estrellas);
}

EstrellasPanel EstadisticaBonus::estrellasPanel() const {
    return {{Estrella1, Estrella2, Estrella3}, EstrellaColor, Gema, GemaColor, SonidoEstrella};
}

eng::Routine EstadisticaBonus::OtorgarEstrellas(int ultima) {
    // The award helper gets a pointer to this member, so after the wait it tells whether all three
    // stars were placed. With ultima = 2 it stays below 3 and the gem is left out.
    otorgadas_ = 0;
    co_await otorgarEstrellas(world(), estrellasPanel(), ultima, &otorgadas_);
    // The gem follows the third star when the stage holds its crown (as just stored).
    if (otorgadas_ < 3 || !coronaDelSlot()) co_return;
    co_await eng::Seconds(kEsperaGema);
    colocarGema(world(), estrellasPanel(), 1);
}

// ---- saving

void EstadisticaBonus::GuardarPlayerPref() {
    SaveData save(world());
    const int n = NivelGuardarDatos;
    save.batch([&] {
        // Shows the crown as loaded, before this run's result goes into the list.
        if (Corona) Corona->setEnabled(coronaDelSlot());
        save.raiseLevelStardust(n, Stardust);
        // Only ever raised; the stars of a flight stage were counted by its rings.
        if (!Clase.empty()) save.raiseRanking(n, Clase);
        // A flight stage's crown is its "A+".
        const bool aPlus = save.ranking(n) == Rankings::APlus;
        // The class was read back after the raise, so it is the best so far: a stage once rated
        // "A+" keeps its crown after a "B" run.
        if (n >= 0 && std::size_t(n) < ListaCorona.size()) ListaCorona[std::size_t(n)] = aPlus;
        if (aPlus) save.setElement(SaveKeys::DatosNivelCompletado, n, true);
        save.unlockLevel(n + 1);
        // Writes the whole list back, so ListaCorona must have been loaded from the save
        // beforehand, or the crowns of other slots would be overwritten with old values.
        save.set(SaveKeys::DatosCorona, ListaCorona);
    });
}

void EstadisticaBonus::AplicarScore() {
    // A score that is no new best leaves NewRecord untouched.
    if (!aplicarMejorScore(world(), niveles(), ListaScore, LabelEstadisticas)) return;
    if (eng::TextLabel* record = NewRecord.get()) record->setEnabled(true);
}

void EstadisticaBonus::EscribirTexto() {
    const std::string stardust = " " + std::to_string(Stardust);
    const std::string score = " " + std::to_string(ListaScore);
    ponerTexto(LabelEstadisticas, 0, stardust);
    ponerTexto(LabelEstadisticas, 2, stardust);
    ponerTexto(LabelEstadisticas, 1, score);
    ponerTexto(LabelEstadisticas, 3, score);
}

NUKO_LOOKS_UP(EstadisticaBonus, byName(ObjectNames::ManejadorNiveles), byName(ObjectNames::Pause),
              byTag(Tags::Player));
NUKO_UNLOCKS_SUCCESSOR(EstadisticaBonus, "NivelGuardarDatos");
ENG_REGISTER(EstadisticaBonus, ENG_METHOD(EstadisticaBonus, ActivarFinal), ENG_METHOD(EstadisticaBonus, HacerEstadistica),
             ENG_METHOD(EstadisticaBonus, AddStardust), ENG_METHOD(EstadisticaBonus, CalcularClase),
             ENG_METHOD(EstadisticaBonus, GuardarPlayerPref), ENG_METHOD(EstadisticaBonus, AplicarScore),
             ENG_METHOD(EstadisticaBonus, EscribirTexto), ENG_METHOD(EstadisticaBonus, DelayFinal),
             ENG_METHOD(EstadisticaBonus, OtorgarEstrellas));

}  // namespace nuko
