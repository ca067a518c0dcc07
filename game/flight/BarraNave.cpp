/*
 * Drains the fuel slider on a repeating timer, charges meteor hits to it, and ends the stage when
 * the drain finds it empty. Drain and hits both change the value through cambiarValor, which the
 * cancel flag freezes. Immunity has two sources, the hit window and the count of holds; each is
 * changed on its own and the public flag is then recomputed from both.
 */
#include "game/flight/BarraNave.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/ui.h"
#include "game/shared/BonusResults.h"
#include "game/shared/FlightScore.h"
#include "game/shared/GameAudio.h"
#include "game/shared/SceneContract.h"
#include "game/shared/SceneNames.h"

namespace nuko {

void BarraNave::awake() {
    if (!slider) slider = get<eng::UiSlider>();
}

void BarraNave::onEnable() {
    // Switching the bar off and on again must not start a second timer, which would double the
    // drain.
    if (drenando_ || cancelada_) return;
    drenando_ = true;
    invokeRepeating(&BarraNave::Descontar, kPeriodo, kPeriodo);
}

float BarraNave::valor() const {
    const eng::UiSlider* s = slider.get();
    return s ? s->value : 0.f;
}

void BarraNave::cambiarValor(float delta) {
    if (cancelada_) return;  // the results hold the bar as it was
    if (eng::UiSlider* s = slider.get()) s->setValue(s->value + delta);
}

void BarraNave::Descontar() {
    cambiarValor(-kGasto);
    // The bar stops at its minimum: empty is reaching it.
    const eng::UiSlider* s = slider.get();
    // Only the drain tests for empty, so a hit that takes the last fuel ends the stage at the next
    // tick. A missing slider counts as empty.
    if (!s || s->value <= std::max(0.f, s->minValue)) Dead();
}

void BarraNave::Danyo() {
    if (Inmune) return;
    ventanaGolpe_ = true;
    actualizarInmune();
    cambiarValor(-kDanyo);
    cancelInvoke(&BarraNave::QuitarInmune);
    invoke(&BarraNave::QuitarInmune, kInmunidad);
}

void BarraNave::QuitarInmune() {
    ventanaGolpe_ = false;
    actualizarInmune();
}

void BarraNave::sujetarInmune(bool on) {
    // The floor of zero keeps a stray release from swallowing the next hold. With two holds, one
    // release leaves 1 and the bar stays immune.
    sujeciones_ = std::max(0, sujeciones_ + (on ? 1 : -1));
    actualizarInmune();
}

void BarraNave::CancelarBarra() {
    cancelada_ = true;
    cancelInvoke(&BarraNave::Descontar);
}

void BarraNave::Dead() {
    if (terminada_) return;
    terminada_ = true;
    CancelarBarra();
    eng::World& w = world();
    playAtCamera(w, ClipFinal);
    if (eng::Object* s = ScriptScore.get())
        if (auto* score = s->get<FlightScore>()) score->TerminarScore();
    for (std::string_view tag : {Tags::Meteorito, Tags::Item, Tags::Stardust})
        for (eng::Object* o : w.findAllWithTag(tag)) w.destroy(o);
    if (eng::Object* fin = w.find(ObjectNames::FinEscena))
        if (auto* results = fin->get<BonusResults>()) results->ActivarFinal();
}

ENG_REGISTER(BarraNave, ENG_METHOD(BarraNave, Danyo), ENG_METHOD(BarraNave, CancelarBarra),
             ENG_METHOD(BarraNave, Descontar), ENG_METHOD(BarraNave, QuitarInmune), ENG_METHOD(BarraNave, Dead));
NUKO_LOOKS_UP(BarraNave, byName(ObjectNames::FinEscena));

}  // namespace nuko
