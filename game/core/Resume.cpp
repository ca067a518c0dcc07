#include "game/core/Resume.h"

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/PausaNuko.h"
#include "game/shared/SceneContract.h"
#include "game/shared/SceneNames.h"
#include "game/enemies/MotionPaths.h"
#include "game/shared/PlayerControl.h"

namespace nuko {

namespace {

constexpr std::string_view kCamaraEstadisticas = "CamaraEstadisticas";

// By name; an object switched off already (the pause hides the button and the countdown
// before this button may wake) is found all the same.
eng::Object* buscar(eng::World& w, std::string_view name) {
    eng::Object* o = w.find(name);
    return o ? o : w.findIncludingInactive(name);
}

void setActive(const eng::ObjectRef& o, bool on) {
    if (o) o->setActive(on);
}

eng::Routine apagarFiltro(eng::Ref<eng::AudioHighPassFilter> filtro, double espera) {
    co_await eng::Seconds(espera);
    if (auto* f = filtro.get()) f->setEnabled(false);
}

}  // namespace

void Resume::awake() {
    eng::World& w = world();
    Nuko = w.findWithTag(Tags::Player);
    ObjetoCuentaAtras = buscar(w, ObjectNames::CountDownText);
    ScriptAudioHigh = w.findOfType<eng::AudioHighPassFilter>();
    CamaraEstadisticas = buscar(w, kCamaraEstadisticas);
    CamaraBotonPausa = buscar(w, ObjectNames::Pause);
    ObjetosPausa = object().parent();
}

void Resume::onTapped() {
    eng::World& w = world();
    auto todos = [&w](std::string_view tag, std::vector<eng::ObjectRef>& out) {
        out.clear();
        for (eng::Object* o : w.findAllWithTag(tag)) out.emplace_back(o);
    };
    todos(Tags::Rayo, AudioRayo);
    todos(Tags::BoteTween, ScriptBote);
    todos(Tags::Hermite, ScriptHermite);

    if (!IsBonus) {
        if (!Nuko) Nuko = w.findWithTag(Tags::Player);
        activarTactil(Nuko.get(), true);
    }

    for (auto& o : ScriptHermite)
        if (auto* m = o ? o->get<HermiteTween>() : nullptr) m->IsPause = false;
    for (auto& o : ScriptBote)
        if (auto* m = o ? o->get<BoteTween>() : nullptr) m->IsPause = false;
    for (auto& o : AudioRayo)
        if (auto* source = o ? o->get<eng::AudioSource>() : nullptr) source->play();

    if (auto* filtro = ScriptAudioHigh.get()) {
        tweenFiltroPausa(*filtro, FiltroPausa::kCorteAbierto, FiltroPausa::kResonanciaAbierta,
                         FiltroPausa::kTiempoAbierto);
        w.stopRoutines(*filtro, "DelayAudio");
        w.startRoutine(*filtro, "DelayAudio", DelayAudio());
    }

    if (!ScriptMenu.empty() && ScriptMenu[0]) {
        ScriptMenu[0]->AnimarVuelta(false);
    } else {
        w.warn("Resume on \"" + object().name() + "\" has no panel slider (ScriptMenu[0]): resuming at once");
        DelayResume();
    }
}

eng::Routine Resume::DelayAudio() { return apagarFiltro(ScriptAudioHigh, kEsperaFiltro); }

void Resume::DelayResume() {
    eng::World& w = world();
    eng::Object* jugador = w.findWithTag(Tags::Player);
    PlayerControl* control = jugador ? jugador->get<PlayerControl>() : nullptr;  // on foot or the ship
    const bool conControl = control != nullptr;
    // A "Player" without either controller has nothing to take the game back; the game is
    // not left frozen behind a closed panel for that, but the scene is reported.
    if (!conControl)
        w.warn("Resume: the object tagged \"Player\" has neither the on-foot nor the ship controller");
    w.setTimeScale(1);
    // A flight stage's pause held the ship's controls; they come back with the clock (an
    // on-foot level gave Nuko his touches at the tap).
    if (IsBonus && control) control->setTouchControl(true);
    setActive(CamaraEstadisticas, false);
    setActive(ObjetosPausa, false);
    setActive(CamaraBotonPausa, true);
    setActive(ObjetoCuentaAtras, true);
}

ENG_REGISTER(Resume, ENG_METHOD(Resume, DelayResume));
// Without them the panel would stay up and the pause button gone once the game runs again.
NUKO_LOOKS_UP(Resume, byName(ObjectNames::Pause), byName(kCamaraEstadisticas));

}  // namespace nuko
