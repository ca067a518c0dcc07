#include "game/effects/RandomizeColorLabel.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/text_label.h"
#include "game/shared/Ajustes.h"

namespace nuko {

void RandomizeColorLabel::fixedUpdate() {
    auto* label = get<eng::TextLabel>();
    if (!label || ++count < kPasos) return;
    count = 0;
    if (Ajustes::destellosSuaves(world())) {
        // Fewer flashes: the record label glows a steady gold instead of strobing.
        label->color = kOroFijo;
        return;
    }
    eng::Random& r = world().random();
    label->color = {r.range(kMinimo, kMaximo), r.range(kMinimo, kMaximo), r.range(kMinimo, kMaximo), 1};
}

ENG_REGISTER(RandomizeColorLabel);

}  // namespace nuko
