/*
 * Takes the player from a bonus button to its stage in one of two ways. onTapped starts a tween on
 * the cover and asks for the stage in the same call. update does nothing until Fundido is set,
 * then steps the fade once a frame and leaves through the loading scene, with the stage's index
 * handed over in the save.
 */
#include "game/progress/CargarEscenaBonus.h"

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/ui.h"
#include "engine/tween/tween_system.h"
#include "game/frontend/LimpiarEscena.h"
#include "game/frontend/LoadPlanet.h"
#include "game/shared/SaveData.h"

namespace nuko {

namespace {

constexpr int kEscenaCarga = 0;  // the loading scene
constexpr const char* kCortinaTween = "Cortina";

}  // namespace

void CargarEscenaBonus::onTapped() {
    if (auto* planeta = get<LoadPlanet>(); planeta && planeta->Islocked) return;
    if (eng::UiImage* cortina = fundidoNegro(*this, FundidoNegro)) {
        // The callback holds a Ref and tests it at each step, since the image may be gone before
        // the tween ends.
        eng::Ref<eng::UiImage> ref(cortina);
        eng::Color desde = cortina->color, hasta = cortina->color;
        hasta.a = 1;
        eng::tweenColor(cortina->object(), kCortinaTween, desde, hasta,
                        [ref](eng::Color c) {
                            if (auto* i = ref.get()) i->color = c;
                        },
                        {.time = kTiempoCortina, .realTime = true});
    }
    world().loadScene(NivelACargar);
}

void CargarEscenaBonus::update() {
    if (!Fundido) return;
    const bool negro = pasoFundido(tparam, alpha_, kPasoFundido, true, fundidoNegro(*this, FundidoNegro));
    if (auto* musica = AudioJuego.get()) musica->setVolume(1 - tparam);
    if (!negro) return;
    // Cleared before the load, so a further frame does not store and load again.
    Fundido = false;
    eng::World& w = world();
    w.setTimeScale(1);
    SaveData(w).set(SaveKeys::NivelACargar, NivelACargar);
    w.loadScene(kEscenaCarga);
}

ENG_REGISTER(CargarEscenaBonus);

}  // namespace nuko
