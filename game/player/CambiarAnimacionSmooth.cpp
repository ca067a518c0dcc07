/*
 * Polls the keyboard each frame and plays the matching clip on the rig found at start; without a
 * rig it does nothing.
 */
#include "game/player/CambiarAnimacionSmooth.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"

namespace nuko {

void CambiarAnimacionSmooth::start() { SpriteBoss = get<eng::BoneRig>(); }

void CambiarAnimacionSmooth::update() {
    eng::BoneRig* rig = SpriteBoss.get();
    if (!rig) return;
    auto& input = world().system<eng::InputSystem>();
    struct Binding {
        const char* key;
        const char* clip;
    };
    static constexpr Binding kKeys[] = {
        {"a", "hide_fly"}, {"s", "hide"}, {"d", "show"}, {"f", "attack_brain"}, {"g", "stand"},
    };
    // Keys pressed in the same frame are all played in table order, so the lowest row is asked for
    // last.
    for (const Binding& b : kKeys)
        if (input.keyPressed(b.key)) rig->play(b.clip);
    if (input.key("h")) rig->play("break");
}

ENG_REGISTER(CambiarAnimacionSmooth);

}  // namespace nuko
