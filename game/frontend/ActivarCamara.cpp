/*
 * Switches menu screens by showing one object and hiding another, with the back button's flags
 * choosing the step a tap takes. Returning to the galaxy sets llenarMainMenu; the following tap
 * turns it into IsMenuPrincipal and goes on to the title screen. The smaller components prepare
 * the menu at its start or do a fixed switch with no flags to decide.
 */
#include "game/frontend/ActivarCamara.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"
#include "game/shared/ShopButton.h"

namespace nuko {

// Null both when the object is missing and when it carries no label, so callers have one case to
// test.
eng::TextLabel* buscarCabecera(eng::World& world) {
    eng::Object* o = world.findIncludingInactive(ObjectNames::LabelCabecera);
    return o ? o->get<eng::TextLabel>() : nullptr;
}

ActivarCamara* buscarBotonSalir(eng::World& world) {
    eng::Object* o = world.findIncludingInactive(ObjectNames::Salir);
    return o ? o->get<ActivarCamara>() : nullptr;
}

// ---- the back button

void ActivarCamara::awake() {
    if (!LabelCabecera) LabelCabecera = buscarCabecera(world());
    // Saved here because CamaraDestino is a working field that onTapped overwrites; this copy is
    // what it restores the title screen from.
    CamaraMenuPrincipal = CamaraDestino;
}

void ActivarCamara::onTapped() {
    if (llenarMainMenu) {
        IsMenuPrincipal = true;
        llenarMainMenu = false;
        CamaraOrigen = CamaraGalaxia;
        CamaraDestino = CamaraMenuPrincipal;
    }
    ActivarCamaraGalaxia();
}

void ActivarCamara::cabecera(std::string_view texto) {
    if (LabelCabecera) LabelCabecera->text = std::string(texto);
}

void ActivarCamara::ActivarCamaraGalaxia() {
    if (IsMenuPrincipal) {
        mostrarPantalla(CamaraDestino, true);
        mostrarPantalla(CamaraOrigen, false);
        // The button sits on the header bar, which the title screen goes without.
        if (eng::Object* barra = object().parent()) barra->setActive(false);
        return;
    }
    // Tested before the shop case, which sets IsStardust itself. A tap on the packs therefore
    // shows the weapon shop, and the next ordinary step hides it here and shows CamaraDestino
    // under the galaxy header.
    if (IsStardust) mostrarPantalla(CamaraItemStardust, false);
    if (IsTienda) {
        mostrarPantalla(CamaraItemTienda, false);
        mostrarPantalla(CamaraItemStardust, true);
        IsMenuPrincipal = false;
        IsTienda = false;
        cabecera(kCabeceraStardust);
        // Back on the weapon shop: the next step leaves it for the screen it came from, in one tap.
        IsStardust = true;
    } else {
        cabecera(kCabeceraGalaxia);
        mostrarPantalla(CamaraOrigen, false);
        mostrarPantalla(CamaraDestino, true);
        llenarMainMenu = true;
    }
    resetBotonTienda();
    if (IsStart && FundidoNegro) FundidoNegro->color = kCoverTransparente;
}

void ActivarCamara::resetBotonTienda() {
    // The shop button belongs to the shop screens; a menu without them has none.
    eng::Object* boton = world().find(ObjectNames::BotonTienda);
    if (!boton) return;
    ShopButton* tienda = boton->get<ShopButton>();
    if (!tienda) {
        world().warn("\"" + std::string(ObjectNames::BotonTienda) + "\" has no shop button");
        return;
    }
    tienda->volverAGalaxia(CamaraGalaxia.get());
}

// ---- plain switch

void ActivarOtrasCamaras::onTapped() {
    // Hiding comes first, so a screen set as both origin and destination ends up shown.
    mostrarPantalla(CamaraOrigen, false);
    mostrarPantalla(CamaraDestino, true);
    if (IsStart && FundidoNegro) FundidoNegro->color = kCoverTransparente;
}

// ---- the menu starts

void ActivarCamaraInicial::start() {
    // The list is rebuilt from the tag, so entries held in the scene data are dropped.
    Camaras.clear();
    for (eng::Object* o : world().findAllWithTag(Tags::Camara)) Camaras.emplace_back(o);
    for (auto& c : Camaras) mostrarPantalla(c, false);
}

void IniciarNiveles::start() {
    if (!Fundido || !FundidoNegro) return;
    // The callback holds its own reference to the image and checks it on each step, so it needs
    // nothing from this component and tolerates the image going away mid-fade.
    eng::Ref<eng::UiImage> cover = FundidoNegro;
    eng::tweenFloat(cover->object(), "alpha", cover->color.a, 0.f,
                    [cover](float a) {
                        if (cover) cover->setAlpha(a);
                    },
                    {.time = 1, .easing = "linear", .realTime = true});
}

eng::Ref<CamaraActivaBotonSalir> CamaraActivaBotonSalir::instance;

void CamaraActivaBotonSalir::awake() { instance = this; }

ENG_REGISTER(ActivarCamara, ENG_METHOD(ActivarCamara, ActivarCamaraGalaxia));
ENG_REGISTER(ActivarOtrasCamaras);
ENG_REGISTER(ActivarCamaraInicial);
ENG_REGISTER(IniciarNiveles);
ENG_REGISTER(CamaraActivaBotonSalir);

}  // namespace nuko
