/*
 * A timer routine and a touch check run side by side and both end in Cargar, where cargado_ lets
 * the first one through.
 */
#include "game/frontend/EscenaProvisional.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/text_label.h"

namespace nuko {

void EscenaProvisional::start() {
    if (auto* label = get<eng::TextLabel>()) label->text = Texto;
    else world().warn("EscenaProvisional on \"" + object().name() + "\" has no text label to show its text on");
    startRoutine(&EscenaProvisional::Delay);
}

eng::Routine EscenaProvisional::Delay() {
    co_await eng::Seconds(TiempoDelay);
    Cargar();
}

void EscenaProvisional::update() {
    // A tap counts when the finger lifts; one is enough, however many ended in this frame.
    for (const eng::Touch& t : world().system<eng::InputSystem>().touches())
        if (t.phase == eng::TouchPhase::Ended) {
            Cargar();
            return;
        }
}

void EscenaProvisional::Cargar() {
    // Keeps the timer from loading again if it runs out after a tap.
    if (cargado_) return;
    cargado_ = true;
    world().loadScene(NivelACargar);
}

ENG_REGISTER(EscenaProvisional, ENG_METHOD(EscenaProvisional, Delay), ENG_METHOD(EscenaProvisional, Cargar));

}  // namespace nuko
