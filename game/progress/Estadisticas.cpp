/*
 * Fills the results panel of a level and, when the level is completed, rates and stores the run.
 * HacerEstadistica does the immediate part: sound, stardust, panel objects and texts. The rating
 * runs in a routine that waits as long as AnimarPanel does, so class, stars and saving come about
 * when the slide starts, after HacerEstadistica has returned. The class picks one of the
 * HacerClase methods, and GuardarPlayerPref has to follow because it stores the Clase they set. A
 * pause or a death starts no rating and stores no class.
 */
#include "game/progress/Estadisticas.h"


#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/tween/tween_system.h"
#include "game/core/Contadores.h"
#include "game/core/Cronometro.h"
#include "game/core/ManejadorNiveles.h"
#include "game/shared/GameAudio.h"
#include "game/shared/PanelHelpers.h"
#include "game/shared/PanelText.h"
#include "game/shared/SceneContract.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"
#include "game/effects/RandomizeColorLabel.h"
#include "game/progress/AnimarMenu.h"
#include "game/progress/EstrellasPanel.h"

namespace nuko {

// ---- shared by the results panels

void activarParpadeo(eng::TextLabel* label) {
    // A null label is ignored. A second call finds the blink the first one added, so a label does
    // not collect several.
    if (!label) return;
    auto* parpadeo = label->object().get<RandomizeColorLabel>();
    if (!parpadeo) parpadeo = label->object().add<RandomizeColorLabel>();
    parpadeo->setEnabled(true);
}

AnimarMenu* menuDelPanel(eng::Object* panel) { return panel ? panel->getInChildren<AnimarMenu>(true) : nullptr; }

namespace {

// An unset reference is skipped, so a scene may leave out a panel part.
void activar(const eng::ObjectRef& o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

// ---- the rating tables

std::string_view Estadisticas::claseDeStardust(int stardust) {
    // Each limit belongs to the class above it: 39 is "B", 40 is "A" and 50 is already "A+".
    if (stardust < 20) return Rankings::SC;
    if (stardust < 40) return Rankings::B;
    if (stardust < 50) return Rankings::A;
    return Rankings::APlus;
}

std::string_view Estadisticas::claseDeSegundos(float segundos) {
    if (segundos < 25) return Rankings::SC;
    if (segundos < 40) return Rankings::B;
    // Unlike the stardust table, this last limit is inclusive: exactly 50 seconds is still "A",
    // and 50.5 is "A+".
    if (segundos <= 50) return Rankings::A;
    return Rankings::APlus;
}

// ---- the results

void Estadisticas::start() {
    niveles();
    escalasIniciales_.clear();
    // An empty reference still gets an entry, at unit scale, so that index i means the same star
    // in both lists.
    for (const eng::ObjectRef& e : EstrellaColor) escalasIniciales_.push_back(e ? e->localScale() : eng::Vec3{1, 1, 1});
}

ManejadorNiveles* Estadisticas::niveles() {
    // Searches only while the reference is unset, so a call before start works as well.
    if (!Niveles) Niveles = findOn<ManejadorNiveles>(world(), ObjectNames::ManejadorNiveles);
    return Niveles.get();
}

// Nuko walking in ends the level; his shots flying on after the gift meteor do not.
void Estadisticas::onTriggerEnter(eng::Collider& other) {
    if (other.compareTag(Tags::Player)) HacerEstadistica(0);
}

void Estadisticas::HacerEstadistica(int Trigger) {
    if (Trigger == 0) {
        // The trigger volume and the gift meteor can both end the level; the first to do so wins,
        // and the run is rated once.
        if (terminado_) return;
        terminado_ = true;
    }
    eng::World& w = world();
    SaveData save(w);

    // The lightning falls silent. (Memory is given back as it goes here: there is no collector
    // to run before the panel.)
    AudioRayo.clear();
    for (eng::Object* rayo : w.findAllWithTag(Tags::Rayo)) {
        AudioRayo.push_back(rayo);
        // Pauses every audio source on the object, not just the first.
        for (auto* fuente : rayo->getAll<eng::AudioSource>()) fuente->pause();
    }

    // The crown, as stored.
    isCorona = save.element(SaveKeys::DatosCorona, NivelGuardarDatos);
    // isCorona now mirrors the save, whatever the field held before, and an "A+" rating reads it
    // later to decide on the gem.
    if (Corona) Corona->setEnabled(isCorona);

    // The panel comes in a little later.
    startRoutine(&Estadisticas::AnimarPanel);

    // The stardust of the run; in the doubled mode the keeper counted each pickup twice.
    if (ManejadorNiveles* n = niveles()) {
        Stardust = n->Stardust;
        // A doubled count of 100 becomes 50 and rates "A+"; 99 becomes 49 and rates "A", since the
        // division drops the rest.
        if (save.get(SaveKeys::DobleValor) == 1) Stardust /= 2;
    } else {
        w.warn("Estadisticas: no \"ManejadorNiveles\" in the scene; the stardust of the run is unknown");
    }

    // The end panel and its rating, or the stored rating at pause.
    if (Trigger == 0) {
        // A pause or a death leaves these three objects as they are.
        activar(CamaraEstadisticas, true);
        activar(ObjetosPausa, false);
        activar(ObjetosFin, true);
        setPauseImageEnabled(w, false);
        // Bounded by both lists, because escalasIniciales_ is still empty if start has not run.
        for (std::size_t i = 0; i < EstrellaColor.size() && i < escalasIniciales_.size(); ++i)
            if (eng::Object* e = EstrellaColor[i].get()) e->setLocalScale(escalasIniciales_[i]);
        // Has to come before escribirTextos: on a boss level the routine reads the timer before
        // its first wait, and the texts show that value.
        CalcularClase();
    } else if (Trigger == 2) {
        CalcularClaseEnPausa();
    }

    // The best score, the wallet, the texts.
    AplicarScore();
    refreshWallets(w, true);
    escribirTextos();
    if (Trigger == 2) {
        // Replaces what escribirTextos has just put in labels 1 and 3, so it must come after it.
        const std::string mejor = mejorScoreEnPausa(niveles(), ListaScore);
        ponerTexto(LabelEstadisticas, 1, mejor);
        ponerTexto(LabelEstadisticas, 3, mejor);
    }
}

void Estadisticas::escribirTextos() {
    // A boss level writes no stardust, so label 2 keeps the text it had.
    if (IsBoss) {
        ponerTexto(LabelEstadisticas, 0, " " + textoNumero(SegundosRestantes));
    } else {
        const std::string stardust = " " + std::to_string(Stardust) + "/" + std::to_string(NumStartdustTotal);
        ponerTexto(LabelEstadisticas, 0, stardust);
        ponerTexto(LabelEstadisticas, 2, stardust);
    }
    ponerTexto(LabelEstadisticas, 1, std::to_string(ListaScore));
    ponerTexto(LabelEstadisticas, 3, std::to_string(ListaScore));
}

eng::Routine Estadisticas::AnimarPanel() {
    co_await eng::Seconds(kEsperaPanel);
    // A panel that is missing or has no slide is passed over without a warning.
    if (AnimarMenu* menu = menuDelPanel(CamaraEstadisticas.get())) menu->AnimarInicio();
}

// Runs for every Trigger, so a run that ends in death can still set the best score.
void Estadisticas::AplicarScore() { aplicarMejorScore(world(), niveles(), ListaScore, LabelEstadisticas); }

// ---- rating

void Estadisticas::CalcularClase() {
    if (IsBoss) startRoutine(&Estadisticas::HacerClaseRutinaBoss);
    else startRoutine(&Estadisticas::HacerClaseRutina);
}

eng::Routine Estadisticas::HacerClaseRutina() {
    co_await eng::Seconds(kEsperaPanel);
    // Uses the Stardust worked out before the wait: 38 gives "B" and one star.
    aplicarClase(claseDeStardust(Stardust));
    GuardarPlayerPref();
}

eng::Routine Estadisticas::HacerClaseRutinaBoss() {
    // Read before the wait, so the panel's texts already show the time.
    auto* crono = findOn<Cronometro>(world(), ObjectNames::Crono);
    // Without the timer the routine ends here: no class, no stars and nothing saved for the slot.
    // The panel still slides in, as AnimarPanel is a separate routine.
    if (!crono) {
        world().warn("Estadisticas: a boss level without \"Crono\" cannot be rated");
        co_return;
    }
    SegundosRestantes = crono->seconds;
    co_await eng::Seconds(kEsperaPanel);
    aplicarClase(claseDeSegundos(SegundosRestantes));
    GuardarPlayerPref();
}

void Estadisticas::aplicarClase(std::string_view clase) {
    // A text that is no class gives a negative count and falls to the default, so it rates as
    // "SC".
    switch (rankingStars(clase)) {
        case 1: HacerClaseB(); break;
        case 2: HacerClaseA(); break;
        case 3: HacerClaseAPlus(); break;
        default: HacerClaseSC(); break;
    }
}

void Estadisticas::HacerClaseSC() { Clase = Rankings::SC; }

void Estadisticas::HacerClaseB() {
    Clase = Rankings::B;
    startRoutine(&Estadisticas::OtorgarEstrellas, 1);
}

void Estadisticas::HacerClaseA() {
    Clase = Rankings::A;
    startRoutine(&Estadisticas::OtorgarEstrellas, 2);
}

void Estadisticas::HacerClaseAPlus() {
    Clase = Rankings::APlus;
    startRoutine(&Estadisticas::OtorgarEstrellas, 3);
    // Runs beside the star routine: its wait counts from the rating and not from the third star.
    if (isCorona) startRoutine(&Estadisticas::ColocarGema);
}

eng::Object* Estadisticas::estrellaColor(int i) const {
    // For i = 0 the cast wraps to the largest size_t, so the one size test rejects both ends: with
    // three stars, 0 and 4 both give null.
    std::size_t k = std::size_t(i - 1);
    return k < EstrellaColor.size() ? EstrellaColor[k].get() : nullptr;
}

EstrellasPanel Estadisticas::estrellasPanel() const {
    return {{Estrella1, Estrella2, Estrella3}, EstrellaColor, Gema, GemaColor, SonidoEstrella};
}

// Passes no counter, since the gem here does not depend on how many stars were placed.
eng::Routine Estadisticas::OtorgarEstrellas(int ultima) { return otorgarEstrellas(world(), estrellasPanel(), ultima); }

eng::Routine Estadisticas::ColocarGema() {
    co_await eng::Seconds(kEsperaGema);
    colocarGema(world(), estrellasPanel(), 2);
}

void Estadisticas::CalcularClaseEnPausa() {
    const std::string guardada = SaveData(world()).ranking(NivelGuardarDatos);
    // With "A" stored, the loop below brings stars 1 and 2 to unit scale and leaves star 3 alone.
    // A negative count, for a text that is no class, skips the loop.
    const int estrellas = rankingStars(guardada);
    if (estrellas == 0) Clase = Rankings::SC;
    // The stars stay where they are: no move, no sound, no growth.
    for (int i = 1; i <= estrellas; ++i)
        if (eng::Object* e = estrellaColor(i)) e->setLocalScale({1, 1, 1});
}

// ---- saving

void Estadisticas::GuardarPlayerPref() {
    // A better class pays only the difference in stars: from a stored "B" to an "A+" the total
    // grows by 3 - 1 = 2, and an equal or lower class adds nothing.
    SaveData save(world());
    const int n = NivelGuardarDatos;
    // Read again here, so a crown stored during the wait before the rating counts too.
    ListaCorona = save.get(SaveKeys::DatosCorona);

    // The results of a run are kept together or not at all.
    save.batch([&] {
        save.raiseLevelStardust(n, Stardust);

        // The class is only ever raised; the stars gained go to the running total at once.
        if (int ganadas = save.raiseRanking(n, Clase); ganadas > 0)
            save.set(SaveKeys::TotalEstrellas, save.get(SaveKeys::TotalEstrellas) + ganadas);

        // The class is read after the raise, so the best one decides. The crown and the "A+" may
        // come from different runs, and the slot is marked completed once both are there.
        if (n >= 0 && std::size_t(n) < ListaCorona.size() && ListaCorona[std::size_t(n)] &&
            save.ranking(n) == Rankings::APlus)
            save.setElement(SaveKeys::DatosNivelCompletado, n, true);

        // The next slot opens whatever the class, "SC" included.
        save.unlockLevel(n + 1);
    });
}

NUKO_LOOKS_UP(Estadisticas, byName(ObjectNames::ManejadorNiveles), byName(ObjectNames::Pause));
NUKO_UNLOCKS_SUCCESSOR(Estadisticas, "NivelGuardarDatos");
ENG_REGISTER(Estadisticas, ENG_METHOD(Estadisticas, HacerEstadistica), ENG_METHOD(Estadisticas, AnimarPanel),
             ENG_METHOD(Estadisticas, CalcularClase), ENG_METHOD(Estadisticas, HacerClaseRutina),
             ENG_METHOD(Estadisticas, HacerClaseRutinaBoss), ENG_METHOD(Estadisticas, ColocarGema), ENG_METHOD(Estadisticas, OtorgarEstrellas),
             ENG_METHOD(Estadisticas, CalcularClaseEnPausa), ENG_METHOD(Estadisticas, AplicarScore),
             ENG_METHOD(Estadisticas, GuardarPlayerPref));

}  // namespace nuko
