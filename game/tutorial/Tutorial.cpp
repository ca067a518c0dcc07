/*
 * Stops the game while a tutorial panel shows and starts it again when the panel closes.
 * TriggerTutorial activates the panel and sets the time scale to 0, so the panel's own components
 * work from update() with unscaled time and raw touches. AnimarTutorial takes Nuko's touches and
 * the pause button away in start(), and both ways of closing pass through reanudar(), which gives
 * them back together with the clock. The saved Tutorial value is read only when the root starts.
 */
#include "game/tutorial/Tutorial.h"

#include "engine/core/log.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "game/shared/GameAudio.h"
#include "game/shared/PanelHelpers.h"
#include "game/shared/PlayerControl.h"
#include "game/shared/SaveData.h"
#include "game/shared/SceneContract.h"
#include "game/shared/SceneNames.h"
#include "game/weapons/DisparoSelectivoIphone.h"

namespace nuko {

namespace {

// Sets the active flag on the object and then on its whole subtree, because a child switched off
// by itself would stay hidden if only its parent were activated.
void activarTodo(eng::Object& o) {
    o.setActive(true);
    for (eng::Object* child : o.children()) activarTodo(*child);
}

// The game goes on: the clock, Nuko's touches, the pause button.
void reanudar(eng::World& w, const eng::ClipRef& clip) {
    playAtCamera(w, clip);
    w.setTimeScale(1);
    setPauseImageEnabled(w, true);
    tactilTutorial(w, true);
}

}  // namespace

void tactilTutorial(eng::World& world, bool on) {
    // Movement and weapons keep separate touch flags, so both are set together; a missing player
    // or component is skipped.
    if (eng::Object* nuko = world.findWithTag(Tags::Player)) {
        if (auto* control = nuko->get<PlayerControl>()) control->setTouchControl(on);
        if (auto* armas = nuko->get<DisparoSelectivoIphone>()) armas->ActivarTactil = on;
    }
}

void Tutorial::start() {
    if (SaveData(world()).get(SaveKeys::Tutorial) == 0) {
        eng::debugLog("Tutorial True");
        return;
    }
    object().setActive(false);
}

void TriggerTutorial::onTriggerEnter(eng::Collider& other) {
    if (!other.object().compareTag(Tags::Player)) return;
    eng::Object* gui = GuiTutorial.get();
    if (!gui || gui->activeSelf()) return;  // shown already, or closed for good
    activarTodo(*gui);
    playAtCamera(world(), ClipDesplazar);
    world().setTimeScale(0);
}

void ContinuarTutorial::update() {
    eng::World& w = world();
    auto& input = w.system<eng::InputSystem>();
    const float mitad = float(input.screenWidth() / 2);
    // Only the first touch that counts is handled, since the return below leaves after closing.
    // With a screen 1001 wide mitad is 500, and a touch at exactly 500 belongs to neither half. On
    // the last page a left-half touch closes the panel without saving, so the tutorial comes back
    // next time.
    for (const eng::Touch& t : input.touches()) {
        if (t.phase != eng::TouchPhase::Began) continue;
        if (IsTutorial3 && t.position.x > mitad) {
            SaveData(w).set(SaveKeys::Tutorial, 1);
        } else if (!(t.position.x < mitad)) {
            continue;
        }
        reanudar(w, ClipCerrarMenu);
        if (eng::Object* gui = GuiTutorial.get()) w.destroy(gui);
        object().setActive(false);
        return;
    }
}

void AnimarTutorial::start() {
    eng::World& w = world();
    // The trigger has stopped the scaled clock, so a wait measured on it would never end. A panel
    // starting at 12.0 unlocks at 13.0.
    Tiempo = float(w.unscaledTime()) + kEspera;
    // The trigger shows the panel with all its children: the continue button waits its second.
    if (eng::Object* boton = BotonContinuar.get()) boton->setActive(false);
    tactilTutorial(w, false);
    setPauseImageEnabled(w, false);
    Started = true;
}

void AnimarTutorial::update() {
    eng::World& w = world();
    // Started is true only from start() until the wait has been dealt with, so what follows
    // happens once per panel.
    if (!Started || w.unscaledTime() < Tiempo) return;
    if (!GUI2) {
        if (eng::Object* boton = BotonContinuar.get()) activarTodo(*boton);
        Started = false;
        return;
    }
    auto& input = w.system<eng::InputSystem>();
    bool toque = false;
    for (const eng::Touch& t : input.touches()) toque = toque || t.phase == eng::TouchPhase::Began;
    if (!toque && !input.keyPressed("space")) return;
    Started = false;
    reanudar(w, ClipCerrarMenu);
    w.destroy(&object(), kRetiro);
    object().setActive(false);
}

ENG_REGISTER(Tutorial);
ENG_REGISTER(TriggerTutorial);
ENG_REGISTER(ContinuarTutorial);
ENG_REGISTER(AnimarTutorial);
NUKO_LOOKS_UP(AnimarTutorial, byName(ObjectNames::Pause));

}  // namespace nuko
