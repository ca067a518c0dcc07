/*
 * Shows the reward panel when a collider enters the trigger. HacerEstadistica starts the menu
 * animation, copies the stardust count from the level manager when there is one, and refreshes the
 * wallets. Only argument 0 is latched by terminado_ and turns on the camera and end buttons.
 */
#include "game/progress/EstadisticasRewards.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/Contadores.h"
#include "game/core/ManejadorNiveles.h"
#include "game/shared/SceneContract.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"

namespace nuko {

void EstadisticasRewards::onTriggerEnter(eng::Collider&) { HacerEstadistica(0); }

void EstadisticasRewards::HacerEstadistica(int Trigger) {
    if (Trigger == 0) {
        if (terminado_) return;
        terminado_ = true;
    }
    eng::World& w = world();
    startRoutine(&EstadisticasRewards::AnimarPanel);
    // Without a manager, Stardust keeps its current value.
    if (auto* niveles = findOn<ManejadorNiveles>(w, ObjectNames::ManejadorNiveles)) Stardust = niveles->Stardust;
    if (Trigger == 0) {
        if (CamaraEstadisticas) CamaraEstadisticas->setActive(true);
        if (CamaraBotonFin) {
            CamaraBotonFin->setActive(true);
            for (eng::Object* hijo : CamaraBotonFin->children()) hijo->setActive(true);
        }
    }
    refreshWallets(w, true);
}

// Waiting one frame staggers the two menus; menu() yields null for an index beyond the list, so a
// short list just skips that slide.
eng::Routine EstadisticasRewards::AnimarPanel() {
    if (AnimarMenu* m = menu(1)) m->AnimarInicio();
    co_await eng::NextFrame();
    if (AnimarMenu* m = menu(0)) m->AnimarInicio();
}

NUKO_LOOKS_UP(EstadisticasRewards, byName(ObjectNames::ManejadorNiveles));
ENG_REGISTER(EstadisticasRewards, ENG_METHOD(EstadisticasRewards, HacerEstadistica),
             ENG_METHOD(EstadisticasRewards, AnimarPanel), ENG_METHOD(EstadisticasRewards, AddStardust));

}  // namespace nuko
