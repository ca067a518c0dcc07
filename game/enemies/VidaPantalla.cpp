/*
 * Shared helpers that start, stop and pause the animated sprite found on a component's object;
 * without such a sprite they do nothing.
 */
#include "game/enemies/VidaPantalla.h"

#include <string>

#include "engine/render/animated_sprite.h"

namespace nuko {

bool animarEnemigo(eng::Component& comportamiento) {
    auto* sprite = comportamiento.get<eng::AnimatedSprite>();
    if (!sprite) return false;
    // Falls back from the default clip to the first listed; an empty name here makes the function
    // return false.
    const std::string clip = !sprite->defaultClip.empty() ? sprite->defaultClip
                             : sprite->clips.empty()      ? std::string()
                                                          : sprite->clips.front().name;
    if (clip.empty()) return false;
    sprite->play(clip);
    return true;
}

void detenerEnemigo(eng::Component& comportamiento) {
    if (auto* sprite = comportamiento.get<eng::AnimatedSprite>()) sprite->stop();
}

void pausarEnemigo(eng::Component& comportamiento) {
    if (auto* sprite = comportamiento.get<eng::AnimatedSprite>()) sprite->pause();
}

}  // namespace nuko
