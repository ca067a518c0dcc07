/*
 * Puts the blink's colour on the object's text label, and returns false when there is no label to
 * paint.
 */
#include "game/effects/RandomizeColorLabel.h"

#include "engine/core/object.h"
#include "engine/render/text_label.h"

namespace nuko {

bool RandomizeColorLabel::pintar(eng::Color c) {
    auto* label = get<eng::TextLabel>();
    if (!label) return false;
    label->color = c;
    return true;
}

ENG_REGISTER(RandomizeColorLabel);

}  // namespace nuko
