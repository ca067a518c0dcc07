#include "game/services/TargetFrameStable.h"

#include "engine/core/frame_pacing.h"
#include "engine/core/world.h"
#include "game/services/InstanciaUnica.h"

namespace nuko {

void TargetFrameStable::aplicar() {
    world().system<eng::FramePacing>().setTargetFrameRate(kFps);
    world().setTimeScale(1);
}

void TargetFrameStable::start() {
    if (quedarComoUnica(*this)) aplicar();
}

void TargetFrameStable::onSceneLoaded(int /*buildIndex*/, const std::string& /*sceneName*/) {
    // A copy in the new scene has not started yet; the live holder speaks for both.
    if (esLaUnica(*this) || !hayInstanciaViva<TargetFrameStable>(world())) aplicar();
}

ENG_REGISTER(TargetFrameStable);

}  // namespace nuko
