/*
 * Tops up the cartridge count kept on the weapon template and then removes the pickup.
 */
#include "game/weapons/Municion.h"

#include <algorithm>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/shared/SceneNames.h"
#include "game/weapons/ArmasEstado.h"

namespace nuko {

void Municion::onTriggerEnter(eng::Collider& other) {
    if (cogido_) return;
    // Set before the tag test, so the first entry uses the pickup up, whoever made it.
    cogido_ = true;
    if (other.compareTag(Tags::Player))
        if (eng::Object* t = Arma.get())
            if (auto* arma = t->get<ArmasEstado>()) {
                // With 95 held, 10 added and a total of 100, the count ends at 100.
                arma->MunicionActual = std::min(arma->MunicionActual + NumeroBalas, arma->MunicionTotal);
                if (eng::TextLabel* label = GuiMunicion.get()) label->text = std::to_string(arma->MunicionActual);
            }
    world().destroy(&object());
}

ENG_REGISTER(Municion);

}  // namespace nuko
