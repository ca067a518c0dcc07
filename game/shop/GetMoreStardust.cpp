#include "game/shop/GetMoreStardust.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace nuko {

void GetMoreStardust::onTapped() { ActivarTienda(); }

void GetMoreStardust::ActivarTienda() { world().instantiate(kCanvasTiendaItem, {}); }

void CerrarTiendaItem::onTapped() {
    // The panel is the copy this button was made in: the topmost object above it.
    eng::Object* panel = &object();
    while (panel->parent()) panel = panel->parent();
    world().destroy(panel);
}

ENG_REGISTER(GetMoreStardust, ENG_METHOD(GetMoreStardust, ActivarTienda));
ENG_REGISTER(CerrarTiendaItem);

}  // namespace nuko
