#include "game/cutscenes/Skip.h"

#include "engine/core/world.h"
#include "game/cutscenes/ManagerCameraIntro.h"

namespace nuko {

void Skip::onTapped() {
    ManagerCameraIntro* m = ManagerCameraIntro::instance;
    if (m && &m->world() == &world()) m->LoadNextLevel();
}

ENG_REGISTER(Skip);

}  // namespace nuko
