#include "game/enemies/Bit.h"

#include <cmath>
#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/animated_sprite.h"
#include "game/core/GameAudio.h"

namespace nuko {

void Bit::update() {
    const float s = std::sin(float(world().timeSinceLevelLoad()) * timingOffset * speed);
    push = s * height;
    object().translate(eng::Vec3{-AuxSpeed, s * height, 0} * world().deltaTime());
}

void Bit::onBecameVisible() {
    AuxSpeed = speed;
    setEnabled(true);
    playAtCamera(world(), ClipStart);
    if (auto* sprite = get<eng::AnimatedSprite>()) {
        const std::string clip = !sprite->defaultClip.empty() ? sprite->defaultClip
                                 : sprite->clips.empty()      ? std::string()
                                                              : sprite->clips.front().name;
        if (!clip.empty()) sprite->play(clip);
    }
}

void Bit::onBecameInvisible() {
    AuxSpeed = 0;
    if (auto* sprite = get<eng::AnimatedSprite>()) sprite->stop();
    setEnabled(false);
}

ENG_REGISTER(Bit);

}  // namespace nuko
