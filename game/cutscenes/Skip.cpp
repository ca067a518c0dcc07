#include "game/cutscenes/Skip.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/ui.h"
#include "game/cutscenes/ManagerCameraIntro.h"

namespace nuko {

void Skip::onTapped() {
    ManagerCameraIntro* m = ManagerCameraIntro::instance;
    if (m && &m->world() == &world()) m->LoadNextLevel();
}

void Skip::update() {
    auto& input = world().system<eng::InputSystem>();
    // An Accept the UI used to press a button is consumed before Update: that press is done.
    if (!input.pressed(eng::Action::Accept)) return;
    auto* boton = object().get<eng::UiButton>();
    auto& ui = world().system<eng::UiSystem>();
    // As every control, it takes no press in its first moments on screen (a key mashed as the
    // cutscene comes does not skip it).
    if (!boton || !boton->interactable || !ui.reachable(boton) || !ui.settled(boton)) return;
    input.consume(eng::Action::Accept);
    boton->click();
}

ENG_REGISTER(Skip);

}  // namespace nuko
