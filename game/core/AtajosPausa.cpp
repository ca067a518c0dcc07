#include "game/core/AtajosPausa.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/ui.h"

namespace nuko {

namespace {
// The button of `o` when a player could tap it now (not hidden behind another panel).
eng::UiButton* aMano(eng::World& w, const eng::ObjectRef& o) {
    if (!o || !o->activeInHierarchy()) return nullptr;
    auto* b = o->get<eng::UiButton>();
    return b && b->interactable && w.system<eng::UiSystem>().reachable(b) ? b : nullptr;
}
}  // namespace

void AtajosPausa::update() {
    auto& input = world().system<eng::InputSystem>();
    // Back pauses too; a Back the UI took for a cancel button of its own is consumed before.
    const bool tecla = input.pressed(eng::Action::Pause) || input.pressed(eng::Action::Back);
    const bool fondo = input.keyPressed(eng::InputSystem::kBackgroundKey);
    if (!tecla && !fondo) return;
    if (eng::UiButton* pausa = aMano(world(), Pausa)) pausa->click();
    else if (tecla)
        if (eng::UiButton* reanudar = aMano(world(), Reanudar)) reanudar->click();
}

ENG_REGISTER(AtajosPausa);

}  // namespace nuko
