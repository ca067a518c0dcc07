#include "game/frontend/LoadPlanet.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/shared/SaveData.h"

namespace nuko {

namespace {

void mostrar(eng::Component* c, bool on) {
    if (c) c->setEnabled(on);
}

// The planet's entry of "DatosPlaneta" (entry 0 reads true whatever is stored); false, with
// one message, for a slot the array does not have: the caller then leaves its planet as it is.
bool leerPlaneta(eng::Component& quien, int slot, bool& abierto) {
    const BoolArrayKey& key = SaveKeys::DatosPlaneta;
    if (slot < 0 || slot >= key.length) {
        quien.world().warn(quien.className() + " on \"" + quien.object().name() + "\": planet slot " +
                           std::to_string(slot) + " is outside \"" + std::string(key.name) + "\" (0.." +
                           std::to_string(key.length - 1) + "); the planet is left as it is");
        return false;
    }
    abierto = SaveData(quien.world()).get(key)[std::size_t(slot)];
    return true;
}

void activarConHijos(eng::Object& o) {
    // Children first, so that the whole planet wakes in one go with the root.
    const std::vector<eng::Object*> hijos = o.children();
    for (eng::Object* h : hijos) activarConHijos(*h);
    o.setActive(true);
}

}  // namespace

// ---- planet button

void LoadPlanet::awake() {
    if (!LabelCabecera) LabelCabecera = buscarCabecera(world());
    if (!CamaraSalirSiguiente) CamaraSalirSiguiente = buscarBotonSalir(world());
    if (!SpritePlaneta) SpritePlaneta = get<eng::UiImage>();
}

void LoadPlanet::start() { ComprobarBloqueo(); }

void LoadPlanet::ComprobarBloqueo() {
    bool abierto = false;
    if (!leerPlaneta(*this, NivelDatos, abierto)) return;
    mostrar(Candado.get(), !abierto);
    mostrar(Estrellas.get(), !abierto);
    mostrar(LabelEstrellas.get(), !abierto);
    if (SpritePlaneta) SpritePlaneta->color = abierto ? kPlanetaAbierto : kPlanetaBloqueado;
    if (LabelPlaneta) {
        LabelPlaneta->text = abierto ? TextoDesbloqueado : TextoBloqueado;
        if (abierto) LabelPlaneta->color = coloralpha;
    }
    Islocked = !abierto;
    NivelDesbloqueado = abierto;
}

void LoadPlanet::onTapped() {
    // Taken locked or not: a locked planet's levels are locked themselves.
    if (LabelCabecera && LabelPlaneta) LabelCabecera->text = LabelPlaneta->text;
    if (CamaraOrigen) CamaraOrigen->setActive(false);
    if (CamaraDestino) CamaraDestino->setActive(true);
    if (!CamaraSalirSiguiente) CamaraSalirSiguiente = buscarBotonSalir(world());
    if (ActivarCamara* salir = CamaraSalirSiguiente.get()) {
        salir->CamaraOrigen = CamaraDestino;
        salir->CamaraDestino = CamaraOrigen;
        salir->IsMenuPrincipal = false;
        salir->llenarMainMenu = false;
    } else {
        world().warn("LoadPlanet on \"" + object().name() + "\": no back button \"Salir\" to point back to the galaxy");
    }
}

// ---- the last planet

void LoadPlanetFinal::start() { ComprobarBloqueo(); }

void LoadPlanetFinal::ComprobarBloqueo() {
    bool abierto = false;
    if (!PlanetaFinal || !leerPlaneta(*this, NivelDatos, abierto)) return;
    if (abierto) activarConHijos(*PlanetaFinal);
    else PlanetaFinal->setActive(false);
}

// ---- the glow of the newest planet

void ActivarBrilloPlaneta::onEnable() {
    for (auto& brillo : BrilloPlaneta) mostrar(brillo.get(), false);
    const std::vector<bool> planetas = SaveData(world()).get(SaveKeys::DatosPlaneta);
    // The planet before the first closed one; with every planet open the glow stays put.
    for (std::size_t j = 0; j < planetas.size(); ++j) {
        if (!planetas[j]) {
            TotalPlanet = int(j) - 1;
            break;
        }
    }
    int lit = TotalPlanet < 1 ? 0 : TotalPlanet;
    if (lit >= int(BrilloPlaneta.size())) {
        world().warn("ActivarBrilloPlaneta on \"" + object().name() + "\" has " + std::to_string(BrilloPlaneta.size()) +
                     " glows, none for planet " + std::to_string(lit));
        return;
    }
    mostrar(BrilloPlaneta[std::size_t(lit)].get(), true);
}

void ActivarBrilloPlaneta::start() { ActivarEnable(); }

void ActivarBrilloPlaneta::ActivarEnable() { setEnabled(true); }

ENG_REGISTER(LoadPlanet, ENG_METHOD(LoadPlanet, ComprobarBloqueo));
ENG_REGISTER(LoadPlanetFinal, ENG_METHOD(LoadPlanetFinal, ComprobarBloqueo));
ENG_REGISTER(ActivarBrilloPlaneta, ENG_METHOD(ActivarBrilloPlaneta, ActivarEnable));

}  // namespace nuko
