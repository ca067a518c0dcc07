/*
 * Plays a one-shot clip where the main camera stands at that moment.
 */
#include "game/shared/GameAudio.h"

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/render/render_system.h"

namespace nuko {

void playAtCamera(eng::World& world, const eng::ClipRef& clip) {
    if (!clip) return;
    // The origin serves when there is no render system or no main camera.
    eng::Vec3 at{};
    if (auto* render = world.findSystem<eng::RenderSystem>())
        if (auto* cam = render->mainCamera()) at = cam->object().position();
    world.system<eng::AudioSystem>().playClipAtPoint(clip, at);
}

}  // namespace nuko
