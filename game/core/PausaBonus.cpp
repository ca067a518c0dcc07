/*
 * Puts a flight stage into pause with one tap. start() fills the references that the scene left
 * unset; onTapped() then stops the clock, sets the panel's groups for a pause, takes touch control
 * from the ship and asks the results for their view. Missing parts are skipped, yet the clock
 * still stops and the button still hides.
 */
#include "game/core/PausaBonus.h"

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/PausaNuko.h"
#include "game/progress/AnimarMenu.h"
#include "game/progress/EstadisticaBonus.h"
#include "game/shared/PlayerControl.h"
#include "game/shared/SceneContract.h"
#include "game/shared/SceneNames.h"

namespace nuko {

namespace {

constexpr int kVistaPausa = 2;  // HacerEstadistica's trigger for the pause view

void setActive(const eng::ObjectRef& o, bool on) {
    if (o) o->setActive(on);
}

}  // namespace

void PausaBonus::start() {
    eng::World& w = world();
    if (!ObjetoCuentaAtras) ObjetoCuentaAtras = w.find(ObjectNames::CountDownText);
    if (!ScriptAudioHigh) ScriptAudioHigh = w.findOfType<eng::AudioHighPassFilter>();
}

void PausaBonus::onTapped() {
    eng::World& w = world();
    eng::AudioHighPassFilter* filtro = ScriptAudioHigh.get();
    if (filtro) filtro->setEnabled(true);
    // Looked up again at each tap; without such an object the earlier reference stays.
    if (eng::Object* fin = w.find(ObjectNames::FinEscena)) ScriptEstadisticas = fin->get<EstadisticaBonus>();

    setActive(CamaraEstadisticas, true);
    w.setTimeScale(0);
    // Still moves with the clock at zero, because this tween runs in real time.
    if (filtro)
        tweenFiltroPausa(*filtro, FiltroPausa::kCorteMudo, FiltroPausa::kResonanciaMuda, FiltroPausa::kTiempoMudo);
    if (CamaraEstadisticas)
        if (auto* menu = CamaraEstadisticas->getInChildren<AnimarMenu>()) menu->AnimarInicio();
    setActive(ObjetosPausa, true);
    // The panel also serves deaths and stage ends, so their groups are switched off explicitly.
    setActive(ObjetosMorir, false);
    setActive(ObjetosFinal, false);
    setActive(ObjetoCuentaAtras, false);

    // The panel's keys and taps are not the ship's: it takes them again when the clock runs.
    if (eng::Object* nave = w.findWithTag(Tags::Player))
        if (auto* control = nave->get<PlayerControl>()) control->setTouchControl(false);

    if (EstadisticaBonus* panel = ScriptEstadisticas.get()) panel->HacerEstadistica(kVistaPausa);

    // The button takes itself off the screen, and nothing in this class turns it back on.
    object().setActive(false);
}

ENG_REGISTER(PausaBonus);
NUKO_LOOKS_UP(PausaBonus, byName(ObjectNames::FinEscena));

}  // namespace nuko
