#include "game/core/AtajosPausa.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/ui.h"

namespace nuko {

namespace {
// The button of `o` when a player could tap it now.
eng::UiButton* aMano(const eng::ObjectRef& o) {
    if (!o || !o->activeInHierarchy()) return nullptr;
    auto* b = o->get<eng::UiButton>();
    return b && b->enabled() && b->interactable ? b : nullptr;
}
}  // namespace

void AtajosPausa::update() {
    auto& input = world().system<eng::InputSystem>();
    const bool tecla = input.keyPressed(kTecla);
    const bool fondo = input.keyPressed(eng::InputSystem::kBackgroundKey);
    if (!tecla && !fondo) return;
    if (eng::UiButton* pausa = aMano(Pausa)) pausa->click();
    else if (tecla)
        if (eng::UiButton* reanudar = aMano(Reanudar)) reanudar->click();
}

ENG_REGISTER(AtajosPausa);

}  // namespace nuko
