/*
 * Pauses an on-foot level and holds the filter tween that the flight pause and the death panel
 * also use. A tap flags the tagged movers, muffles the sound, shows the panel's pause items, cuts
 * touch input, stops the clock and asks the results for their pause view. isFinal picks which of
 * the two results types is used, and IsWorld4 leaves them out.
 */
#include "game/core/PausaNuko.h"

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "game/core/Contadores.h"
#include "game/shared/SceneNames.h"
#include "game/enemies/MotionPaths.h"
#include "game/progress/AnimarMenu.h"
#include "game/progress/Estadisticas.h"
#include "game/progress/EstadisticasFinal.h"
#include "game/shared/PlayerControl.h"
#include "game/weapons/DisparoSelectivoIphone.h"

namespace nuko {

namespace {

constexpr int kVistaPausa = 2;  // HacerEstadistica's trigger for the pause view

// The same key as the death sequence's filter tween: one tween of the filter at a time.
constexpr const char* kFiltroTween = "HighPass";

void setActive(const eng::ObjectRef& o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

// Starts from the filter's present values, so a tween that begins while another is under way makes
// no jump.
void tweenFiltroPausa(eng::AudioHighPassFilter& filtro, float cutoff, float resonance, float seconds) {
    // The callback outlives this call, so it holds a Ref and not the raw pointer: the filter may
    // be gone by a later step.
    eng::Ref<eng::AudioHighPassFilter> ref(&filtro);
    eng::tweenVec2(
        filtro.object(), kFiltroTween, {filtro.cutoffFrequency, filtro.highpassResonanceQ}, {cutoff, resonance},
        [ref](eng::Vec2 v) {
            if (auto* f = ref.get()) {
                f->cutoffFrequency = v.x;
                f->highpassResonanceQ = v.y;
            }
        },
        {.time = seconds, .realTime = true});
}

// Switches movement and weapon input together; either component may be absent.
void activarTactil(eng::Object* nuko, bool on) {
    if (!nuko) return;
    if (auto* control = nuko->get<PlayerControl>()) control->setTouchControl(on);
    if (auto* arma = nuko->get<DisparoSelectivoIphone>()) arma->ActivarTactil = on;
}

void PausaNuko::start() {
    eng::World& w = world();
    Nuko = w.findWithTag(Tags::Player);
    ObjetoCuentaAtras = w.find(ObjectNames::CountDownText);
    ScriptAudioHigh = w.findOfType<eng::AudioHighPassFilter>();
    buscarEstadisticas();
}

// Fills just the reference that isFinal selects; the other stays as it was.
void PausaNuko::buscarEstadisticas() {
    if (IsWorld4) return;
    eng::Object* fin = world().find(ObjectNames::FinEscena);
    if (!fin) return;
    if (isFinal) ScriptEstadisticasFinal = fin->get<EstadisticasFinal>();
    else ScriptEstadisticas = fin->get<Estadisticas>();
}

void PausaNuko::onTapped() {
    eng::World& w = world();

    // Rebuilt at each tap, so objects gone since the last pause leave no stale entries. A tagged
    // object is listed even when it has no HermiteTween.
    ScriptHermite.clear();
    for (eng::Object* o : w.findAllWithTag(Tags::Hermite)) {
        ScriptHermite.emplace_back(o);
        if (auto* m = o->get<HermiteTween>()) m->IsPause = true;
    }
    ScriptBote.clear();
    for (eng::Object* o : w.findAllWithTag(Tags::BoteTween)) {
        ScriptBote.emplace_back(o);
        if (auto* m = o->get<BoteTween>()) m->IsPause = true;
    }

    if (auto* filtro = ScriptAudioHigh.get()) {
        filtro->setEnabled(true);
        tweenFiltroPausa(*filtro, FiltroPausa::kCorteMudo, FiltroPausa::kResonanciaMuda, FiltroPausa::kTiempoMudo);
    }

    setActive(CamaraEstadisticas, true);
    refreshWallets(w, true);

    setActive(ObjetosResucitar, false);
    setActive(ObjetosPausa, true);
    setActive(ObjetosFin, false);

    activarTactil(Nuko.get(), false);

    // The filter tween started above runs in real time and goes on past this.
    w.setTimeScale(0);
    if (CamaraEstadisticas)
        if (auto* menu = CamaraEstadisticas->getInChildren<AnimarMenu>()) menu->AnimarInicio();
    setActive(ObjetoCuentaAtras, false);

    if (!IsWorld4) {
        // The panel may have come into the scene after this button started.
        if (!(isFinal ? bool(ScriptEstadisticasFinal) : bool(ScriptEstadisticas))) buscarEstadisticas();
        // If the second search found nothing either, no view is asked for and the pause goes on
        // without it.
        if (isFinal) {
            if (EstadisticasFinal* panel = ScriptEstadisticasFinal.get()) panel->HacerEstadistica(kVistaPausa);
        } else if (Estadisticas* panel = ScriptEstadisticas.get()) {
            panel->HacerEstadistica(kVistaPausa);
        }
    }

    object().setActive(false);
}

ENG_REGISTER(PausaNuko);

}  // namespace nuko
