#pragma once
// The blink of a new record: the colour blink (ColorAleatorio.h) on the text label of the same
// object. The results panels switch it on; it starts disabled in the scenes.

#include "engine/core/serialize.h"
#include "game/effects/ColorAleatorio.h"

namespace nuko {

class RandomizeColorLabel : public ColorAleatorio {
public:
    ENG_FIELDS(RandomizeColorLabel, count)

protected:
    bool pintar(eng::Color c) override;
};

}  // namespace nuko
