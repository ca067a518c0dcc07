/*
 * Sells a revive against the saved wallet. A tap either opens the store and stops, or saves the
 * reduced wallet, refreshes its labels, revives through the hearts controller and closes the
 * panel.
 */
#include "game/core/BotonRenacer.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/Contadores.h"
#include "game/core/DibujadorCorazones.h"
#include "game/shared/PanelHelpers.h"
#include "game/shared/SaveData.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"
#include "game/shared/Roles.h"
#include "game/shared/StardustStore.h"

namespace nuko {

void BotonRenacer::start() { mostrarPrecio(); }

void BotonRenacer::mostrarPrecio() {
    if (LabelStardust) LabelStardust->text = std::to_string(PrecioStardust);
}

void BotonRenacer::onTapped() {
    eng::World& w = world();
    SaveData save(w);
    int cartera = save.wallet();
    // A wallet equal to the price is enough: 50 - 50 is 0 and the payment goes through.
    if (cartera - PrecioStardust < 0) {
        HayStardust = false;
        if (auto* tienda = firstWithRole<StardustStore>(w)) tienda->ActivarTienda();
        return;
    }
    HayStardust = true;
    save.set(SaveKeys::TotalStardusts, cartera - PrecioStardust);
    refreshWallets(w);

    if (auto* corazones = findOn<DibujadorCorazones>(w, ObjectNames::DibujadorCorazones)) corazones->Revive();

    // Doubled only after a paid revive, so the next prices are 100 and 200; mostrarPrecio must
    // follow to update the label.
    PrecioStardust *= 2;
    if (eng::Object* padre = object().parent())
        if (eng::Object* panel = padre->parent()) panel->setActive(false);
    mostrarPrecio();
    setPauseImageEnabled(w, true);
}

ENG_REGISTER(BotonRenacer);

}  // namespace nuko
