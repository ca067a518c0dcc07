/*
 * Accumulates frame time and gives the sprite a new random opaque colour each time the count
 * passes kPeriodo, once Started is set.
 */
#include "game/enemies/RandomizeColorColaGusano.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace nuko {

void RandomizeColorColaGusano::start() { sprite_ = get<eng::SpriteRenderer>(); }

void RandomizeColorColaGusano::update() {
    eng::SpriteRenderer* sprite = sprite_.get();
    if (!Started || !sprite) return;
    count += world().deltaTime();
    if (count <= kPeriodo) return;
    // The excess is dropped: with 0.04 s frames the colour changes every 0.12 s.
    count = 0;
    eng::Random& r = world().random();
    sprite->color = {r.range(kMinimo, kMaximo), r.range(kMinimo, kMaximo), r.range(kMinimo, kMaximo), 1};
}

void RandomizeColorColaGusano::onDisable() {
    // Looks the sprite up directly if start has not yet cached it.
    eng::SpriteRenderer* sprite = sprite_ ? sprite_.get() : get<eng::SpriteRenderer>();
    if (sprite) sprite->color = eng::Color::white();
}

ENG_REGISTER(RandomizeColorColaGusano, ENG_METHOD(RandomizeColorColaGusano, ActivarRandom));

}  // namespace nuko
