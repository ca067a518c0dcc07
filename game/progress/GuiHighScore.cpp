/*
 * Reads the stored best score once at start, so a record set later does not change the label.
 */
#include "game/progress/GuiHighScore.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/shared/SaveData.h"

namespace nuko {

void GuiHighScore::start() {
    LabelScore = get<eng::TextLabel>();
    if (LabelScore) LabelScore->text = std::to_string(SaveData(world()).get(SaveKeys::DatosScore));
}

ENG_REGISTER(GuiHighScore);

}  // namespace nuko
