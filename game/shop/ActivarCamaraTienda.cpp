#include "game/shop/ActivarCamaraTienda.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/shared/SceneLookup.h"

namespace nuko {

namespace {

void cabecera(const eng::Ref<eng::TextLabel>& label, std::string_view texto) {
    if (label) label->text = std::string(texto);
}

}  // namespace

void ActivarCamaraTienda::awake() {
    if (!LabelCabecera) LabelCabecera = buscarCabecera(world());
}

void ActivarCamaraTienda::volverAGalaxia(eng::Object* galaxia) {
    Tienda = true;
    CamaraOrigen = galaxia;
    TiendaMonedas = false;
}

void ActivarCamaraTienda::onTapped() {
    cabecera(LabelCabecera, kCabeceraStardust);
    ActivarCamara* salir = CamaraSalirSiguiente.get();
    // What shows now goes: the screen the back button would step back from (the galaxy, a level
    // list) and the one the shop opens from (the galaxy, or the coins screen).
    if (salir) mostrarPantalla(salir->CamaraOrigen, false);
    mostrarPantalla(CamaraOrigen, false);
    Tienda = true;
    if (TiendaMonedas) {
        // Come from the coins screen: back from the weapon shop goes to the galaxy, which the
        // back button knows.
        TiendaMonedas = false;
        CamaraOrigen = salir ? salir->CamaraGalaxia : eng::ObjectRef{};
    }
    mostrarPantalla(CamaraDestinoTienda1, true);
    if (salir) {
        // One tap back leaves the weapon shop for the screen it came from, however often the
        // shop was visited before: the coins screen is not behind it (IsTienda).
        salir->CamaraDestino = CamaraOrigen;
        salir->IsMenuPrincipal = false;
        salir->llenarMainMenu = false;
        salir->IsStardust = true;
        salir->IsTienda = false;
    }
}

void ActivarCamaraTiendaMonedas::awake() {
    if (!LabelCabecera) LabelCabecera = buscarCabecera(world());
}

void ActivarCamaraTiendaMonedas::onTapped() {
    ActivarCamara* salir = CamaraSalirSiguiente.get();
    if (!Tienda) {
        mostrarPantalla(CamaraOrigenTienda2, true);
        if (salir) salir->IsStardust = true;
        mostrarPantalla(CamaraDestinoTienda2, false);
        return;
    }
    if (ActivarCamaraTienda* tienda = ScriptCamaraTienda.get()) {
        tienda->CamaraOrigen = CamaraDestinoTienda2;
        tienda->TiendaMonedas = true;
    }
    mostrarPantalla(CamaraOrigenTienda2, false);
    mostrarPantalla(CamaraDestinoTienda2, true);
    cabecera(LabelCabecera, kCabeceraTienda);
    if (salir) {
        salir->llenarMainMenu = false;
        salir->IsStardust = false;
        salir->IsTienda = true;
    }
}

ENG_REGISTER(ActivarCamaraTienda);
ENG_REGISTER(ActivarCamaraTiendaMonedas);

}  // namespace nuko
