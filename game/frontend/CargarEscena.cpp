/*
 * Both loaders share one helper that takes the component's own flag by reference. The first
 * trigger or click sets it and later ones return early, since nothing here clears it again.
 */
#include "game/frontend/CargarEscena.h"

#include "engine/core/world.h"

namespace nuko {

namespace {

void cargarEnSegundoPlano(eng::Component& loader, bool& cargando, int nivel) {
    if (cargando) return;
    cargando = true;
    loader.world().setTimeScale(1);
    loader.world().loadSceneAsync(nivel);
}

}  // namespace

void CargarEscena::onTriggerEnter(eng::Collider&) { cargarEnSegundoPlano(*this, cargando_, NivelACargar); }

void CargarEscenaPrueba::OnClick() { cargarEnSegundoPlano(*this, cargando_, NivelACargar); }

ENG_REGISTER(CargarEscena);
ENG_REGISTER(CargarEscenaPrueba, ENG_METHOD(CargarEscenaPrueba, OnClick));

}  // namespace nuko
