/*
 * Closes the last level on one panel, with the argument of HacerEstadistica choosing which steps
 * run before the two labels are written. A trigger contact calls it with 0, the only path that
 * saves unlocks, swaps object groups and freezes time. AplicarScore settles the best score into
 * ListaScore, so it has to run before the final label writes. The score holder is looked up on
 * demand and may be absent, in which case the stored best stands.
 */
#include "game/progress/EstadisticasFinal.h"


#include "engine/core/log.h"
#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/render_system.h"
#include "game/core/Cronometro.h"
#include "game/shared/PanelHelpers.h"
#include "game/shared/PanelText.h"
#include "game/shared/SaveData.h"
#include "game/shared/SceneContract.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"
#include "game/progress/AnimarMenu.h"
#include "game/progress/Estadisticas.h"
#include "game/shared/Leaderboard.h"
#include "game/shared/Roles.h"

namespace nuko {

namespace {

void activar(const eng::ObjectRef& o, bool on) {
    if (o) o->setActive(on);
}

// The game's debug log: traces for the developer, not warnings.
void registrar(const std::string& line) { eng::debugLog(line); }

}  // namespace

void EstadisticasFinal::start() { holder(); }

// Caches the holder, but searches again on each call while the reference is empty; the result can
// still be null.
ScoreAcumuladoScript* EstadisticasFinal::holder() {
    if (!ScriptScore) ScriptScore = findOn<ScoreAcumuladoScript>(world(), ObjectNames::AcumulacionScore);
    return ScriptScore.get();
}

void EstadisticasFinal::onTriggerEnter(eng::Collider&) { HacerEstadistica(0); }

void EstadisticasFinal::HacerEstadistica(int Trigger) {
    // Only the ending is latched, and before any work, so a second collider cannot repeat it.
    // Values 1 and 2 may run many times.
    if (Trigger == 0) {
        if (terminado_) return;
        terminado_ = true;
    }
    eng::World& w = world();

    activar(CamaraEstadisticas, true);
    if (AnimarMenu* menu = menuDelPanel(CamaraEstadisticas.get())) menu->AnimarInicio();

    if (Trigger == 1) AplicarScore();

    if (Trigger == 0) {
        activar(ObjetosResucitar, false);
        activar(ObjetosPausa, false);
        activar(ObjetosFin, true);
        // Without a clock object, SegundosRestantes keeps the value it already had.
        if (auto* crono = findOn<Cronometro>(w, ObjectNames::Crono)) SegundosRestantes = crono->seconds;
        SaveData save(w);
        save.batch([&] {
            save.unlockLevel(NivelGuardarDatos + 1);
            // Asked before unlockPlanet, since afterwards the trace could no longer tell whether
            // the planet had been closed.
            registrar("planet " + std::to_string(NivelPlaneta) + " was " +
                      (save.planetUnlocked(NivelPlaneta) ? "open" : "closed"));
            save.unlockPlanet(NivelPlaneta);
            AplicarScore();
        });
        tocarMusicaFinal();
        w.setTimeScale(0);
        setPauseImageEnabled(w, false);
    }

    ponerTexto(LabelEstadisticas, 0, " " + textoNumero(SegundosRestantes));
    ponerTexto(LabelEstadisticas, 1, " " + std::to_string(ListaScore));
}

void EstadisticasFinal::AplicarScore() {
    SaveData save(world());
    ListaScore = save.get(SaveKeys::DatosScore);
    ScoreAcumuladoScript* h = holder();
    // A tie is no record: with 500 stored, a carried 500 returns here and 501 goes on. ListaScore
    // already holds the stored best by then.
    if (!h || ListaScore >= h->ScoreAcumulado) return;
    ListaScore = h->ScoreAcumulado;
    reportar(ListaScore);
    save.set(SaveKeys::DatosScore, ListaScore);
    if (NewRecord) {
        NewRecord->object().setActive(true);
        NewRecord->setEnabled(true);
    }
    ponerTexto(LabelEstadisticas, 1, " " + std::to_string(ListaScore));
    if (LabelEstadisticas.size() > 1) activarParpadeo(LabelEstadisticas[1].get());
}

void EstadisticasFinal::reportar(int score) {
    Leaderboard* tablero = firstWithRole<Leaderboard>(world());
    if (!tablero) return;
    // The answer may come after this component is gone, so the callback keeps a Ref and drops the
    // answer when it is empty.
    eng::Ref<EstadisticasFinal> yo(this);
    tablero->ReportScore(score, kTablero, [yo](bool exito) {
        if (EstadisticasFinal* e = yo.get()) e->ScoreReportado(exito);
    });
}

void EstadisticasFinal::ScoreReportado(bool exito) {
    registrar(exito ? "Reported score successfully" : "Failed to report score");
}

void EstadisticasFinal::tocarMusicaFinal() {
    // Borrows the main camera's audio source, replacing its clip; if any link of the chain is
    // missing, no music starts.
    auto* render = world().findSystem<eng::RenderSystem>();
    eng::Camera* camara = render ? render->mainCamera() : nullptr;
    auto* musica = camara ? camara->object().get<eng::AudioSource>() : nullptr;
    if (!musica) return;
    musica->setClip(MusicaFinal);
    musica->setLoop(false);
    musica->play();
}

NUKO_LOOKS_UP(EstadisticasFinal, byName(ObjectNames::Crono), byName(ObjectNames::Pause));
NUKO_UNLOCKS_SUCCESSOR(EstadisticasFinal, "NivelGuardarDatos");
ENG_REGISTER(EstadisticasFinal, ENG_METHOD(EstadisticasFinal, HacerEstadistica), ENG_METHOD(EstadisticasFinal, AplicarScore),
             ENG_METHOD(EstadisticasFinal, ScoreReportado));

}  // namespace nuko
