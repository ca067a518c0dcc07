/*
 * Runs the shop tutorial as a small state machine held in paso_. Each step method passes its
 * button, heart flag and arrow to mostrarPaso(), which rewrites the state of every control, so a
 * step does not depend on the one before it. Finalizar() ends the sequence and is accepted only in
 * the last step.
 */
#include "game/tutorial/Tutorial2.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/text_label.h"
#include "engine/render/ui.h"
#include "game/shared/SaveData.h"

namespace nuko {

void Tutorial2::mostrarPaso(Paso paso, eng::UiButton* on, bool corazon, eng::Object* flecha) {
    paso_ = paso;
    // Buttons are compared by pointer. In the heart step `on` is null, which no existing button
    // equals, so all five are blocked and the heart is set separately below.
    for (const auto* area : {&BotonWeapon, &BotonBullet, &BotonContinuar, &BotonQuitar, &BotonGetMore})
        if (eng::UiButton* b = area->get()) b->interactable = b == on;
    if (eng::UiButton* b = BotonCorazon.get()) b->interactable = corazon;
    for (const auto* a : {&ArrowWeapon, &ArrowBullet, &ArrowHeart, &ArrowContinue})
        if (eng::Object* o = a->get()) o->setActive(o == flecha);
    // The keys' focus goes where the arrow points, the ring (when it shows) with it.
    eng::UiButton* senalado = corazon ? BotonCorazon.get() : on;
    // With no button to point at, the focus stays where it was. Passing focusShown() back keeps
    // the ring as visible or hidden as it already was.
    if (senalado) {
        auto& ui = world().system<eng::UiSystem>();
        ui.setFocus(senalado, ui.focusShown());
    }
    // "Continue" reads as not yet there, its word too, until the steps are done.
    if (eng::TextLabel* l = PalabraContinuar.get()) l->color.a = paso == Paso::Terminar ? 1.f : kPalabraApagada;
}

void Tutorial2::ActivarWeapon() { mostrarPaso(Paso::Weapon, BotonWeapon.get(), false, ArrowWeapon.get()); }
void Tutorial2::ActivarBullet() { mostrarPaso(Paso::Bullet, BotonBullet.get(), false, ArrowBullet.get()); }
void Tutorial2::ActivarHeart() { mostrarPaso(Paso::Heart, nullptr, true, ArrowHeart.get()); }
void Tutorial2::TerminarTutorial() {
    mostrarPaso(Paso::Terminar, BotonContinuar.get(), false, ArrowContinue.get());
}

bool Tutorial2::Finalizar() {
    // In any earlier step nothing is saved or unlocked. Resetting paso_ to Ninguno at the end
    // makes a repeated call return false too.
    if (paso_ != Paso::Terminar) return false;
    SaveData(world()).set(SaveKeys::Tutorial2, 1);
    for (const auto* area : {&BotonWeapon, &BotonBullet, &BotonContinuar, &BotonQuitar, &BotonGetMore, &BotonCorazon})
        if (eng::UiButton* b = area->get()) b->interactable = true;
    for (const auto* a : {&ArrowWeapon, &ArrowBullet, &ArrowHeart, &ArrowContinue})
        if (eng::Object* o = a->get()) o->setActive(false);
    if (eng::TextLabel* l = PalabraContinuar.get()) l->color.a = 1;
    paso_ = Paso::Ninguno;
    return true;
}

ENG_REGISTER(Tutorial2, ENG_METHOD(Tutorial2, ActivarWeapon), ENG_METHOD(Tutorial2, ActivarBullet),
             ENG_METHOD(Tutorial2, ActivarHeart), ENG_METHOD(Tutorial2, TerminarTutorial));

}  // namespace nuko
