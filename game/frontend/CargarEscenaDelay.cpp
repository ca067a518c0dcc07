/*
 * Two flags tie a timed routine to the per-frame fades. Delay raises Fundido, then Apagado, and
 * update moves the cover while either is set. The end of the fade to black stores the level and
 * loads it.
 */
#include "game/frontend/CargarEscenaDelay.h"

#include <array>

#include "engine/core/json_fields.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/frontend/LimpiarEscena.h"

namespace nuko {

namespace {

// The scenes the transition scenes lead to: the first level of each world.
constexpr std::array<NombreEscena, 4> kEscenas{{{4, "Nivel101"}, {10, "Nivel201"}, {16, "Nivel301"}, {26, "Nivel401"}}};

}  // namespace

void CargarEscenaDelay::start() {
    NivelesNombre.clear();
    for (const NombreEscena& e : kEscenas) NivelesNombre[e.indice] = e.nombre;
    startRoutine(&CargarEscenaDelay::Delay);
}

eng::Routine CargarEscenaDelay::Delay() {
    Fundido = true;
    co_await eng::Seconds(TiempoDelay);
    Apagado = true;
}

void CargarEscenaDelay::update() {
    eng::UiImage* cover = fundidoNegro(*this, FundidoNegro);
    // A fade running alone takes about 0.83 seconds at 1.2 per second.
    float paso = kVelocidadFundido * world().deltaTime();
    if (Fundido && pasoFundido(tparam, alpha, paso, false, cover)) {
        Fundido = false;
        tparam = 0;
    }
    if (Apagado && pasoFundido(tparam, alpha, paso, true, cover)) {
        Apagado = false;
        // An index that is not in kEscenas keeps the NombreNivel it had.
        NombreNivel = nombreDe(NivelesNombre, NivelACargar, NombreNivel);
        cargarEscena(world(), NivelACargar, NombreNivel, NivelACargar);
    }
}

ENG_REGISTER(CargarEscenaDelay, ENG_METHOD(CargarEscenaDelay, Delay));

}  // namespace nuko
