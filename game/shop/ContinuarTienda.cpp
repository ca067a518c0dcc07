#include "game/shop/ContinuarTienda.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/player/ControlNukoIphone.h"
#include "game/shared/SceneNames.h"
#include "game/shop/AnimarPowerUp.h"
#include "game/tutorial/Tutorial2.h"

namespace nuko {

void ContinuarTienda::start() {
    if (eng::Object* nuko = world().findWithTag(Tags::Player)) Jugador = nuko->get<ControlNukoIphone>();
    // The level's countdown waits for the player to leave the shop.
    if (!Cerrada)
        if (ControlNukoIphone* nuko = Jugador.get()) nuko->EsperaPanel = true;
}

void ContinuarTienda::onDisable() {
    // A shop taken away some other way (switched off, the scene going) lets the countdown go too.
    if (!Cerrada)
        if (ControlNukoIphone* nuko = Jugador.get()) nuko->EsperaPanel = false;
}

void ContinuarTienda::onTapped() {
    if (Cerrada) return;
    if (auto* tutorial = world().findOfType<Tutorial2>()) tutorial->Finalizar();
    Cerrar();
}

void ContinuarTienda::Cerrar() {
    if (Cerrada) return;
    Cerrada = true;
    if (ControlNukoIphone* nuko = Jugador.get()) nuko->EsperaPanel = false;
    if (AnimarPowerUp* panel = Panel.get()) panel->AnimarVuelta(false);
}

ENG_REGISTER(ContinuarTienda, ENG_METHOD(ContinuarTienda, Cerrar));

}  // namespace nuko
