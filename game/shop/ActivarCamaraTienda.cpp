#include "game/shop/ActivarCamaraTienda.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/shared/SceneNames.h"

namespace nuko {

namespace {

void mostrar(const eng::ObjectRef& pantalla, bool on) {
    if (pantalla) pantalla->setActive(on);
}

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
    if (Tienda) {
        if (salir) salir->IsTienda = true;
    } else {
        if (salir) {
            mostrar(salir->CamaraOrigen, false);
            salir->IsMenuPrincipal = false;
            salir->llenarMainMenu = false;
            salir->IsTienda = false;
        }
        Tienda = true;
    }
    if (TiendaMonedas) {
        mostrar(CamaraOrigen, false);
        TiendaMonedas = false;
        CamaraOrigen = world().findIncludingInactive(ObjectNames::PanelGalaxia);
        mostrar(CamaraDestinoTienda1, true);
        return;
    }
    mostrar(CamaraOrigen, false);
    mostrar(CamaraDestinoTienda1, true);
    if (salir) {
        salir->CamaraDestino = CamaraOrigen;
        salir->IsMenuPrincipal = false;
        salir->llenarMainMenu = false;
        salir->IsStardust = true;
    }
}

void ActivarCamaraTiendaMonedas::awake() {
    if (!LabelCabecera) LabelCabecera = buscarCabecera(world());
}

void ActivarCamaraTiendaMonedas::onTapped() {
    ActivarCamara* salir = CamaraSalirSiguiente.get();
    if (!Tienda) {
        mostrar(CamaraOrigenTienda2, true);
        if (salir) salir->IsStardust = true;
        mostrar(CamaraDestinoTienda2, false);
        return;
    }
    if (ActivarCamaraTienda* tienda = ScriptCamaraTienda.get()) {
        tienda->CamaraOrigen = CamaraDestinoTienda2;
        tienda->TiendaMonedas = true;
    }
    mostrar(CamaraOrigenTienda2, false);
    mostrar(CamaraDestinoTienda2, true);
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
