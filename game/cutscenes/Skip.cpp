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
    if (!boton || !boton->interactable || !world().system<eng::UiSystem>().reachable(boton)) return;
    input.consume(eng::Action::Accept);
    boton->click();
}

ENG_REGISTER(Skip);

}  // namespace nuko
