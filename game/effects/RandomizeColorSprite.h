#pragma once
// The colour blink (ColorAleatorio.h) on a sprite of the same object: RandomizeColorAnimatedSprite
// on its animated sprite, RandomizeColorSprite on its plain or animated sprite, which turns white
// again when it is switched off (a sprite kept in step with something that blinks only for a
// while).

#include "engine/core/serialize.h"
#include "game/effects/ColorAleatorio.h"

namespace nuko {

class RandomizeColorAnimatedSprite : public ColorAleatorio {
public:
    ENG_FIELDS(RandomizeColorAnimatedSprite, count)

protected:
    bool pintar(eng::Color c) override;
};

class RandomizeColorSprite : public ColorAleatorio {
public:
    void onDisable() override;
    ENG_FIELDS(RandomizeColorSprite, count)

protected:
    bool pintar(eng::Color c) override;
};

}  // namespace nuko
