/*
 * Both blinks paint through pintarEn, which looks the sprite up at each call and returns false if
 * the object has none.
 */
#include "game/effects/RandomizeColorSprite.h"

#include "engine/core/object.h"
#include "engine/render/animated_sprite.h"

namespace nuko {

namespace {
template <class S>
bool pintarEn(eng::Component& c, eng::Color color) {
    auto* s = c.get<S>();
    if (!s) return false;
    s->color = color;
    return true;
}
}  // namespace

bool RandomizeColorAnimatedSprite::pintar(eng::Color c) { return pintarEn<eng::AnimatedSprite>(*this, c); }

bool RandomizeColorSprite::pintar(eng::Color c) { return pintarEn<eng::SpriteRenderer>(*this, c); }

void RandomizeColorSprite::onDisable() {
    // White whatever tint it had before the blink, since that one is not remembered.
    if (auto* s = get<eng::SpriteRenderer>()) s->color = eng::Color::white();
}

ENG_REGISTER(RandomizeColorAnimatedSprite);
ENG_REGISTER(RandomizeColorSprite);

}  // namespace nuko
