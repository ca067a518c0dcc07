/*
 * Copies the carried score into the label once at start; later changes do not reach it. The text
 * stays untouched if either the label or the holder is missing.
 */
#include "game/progress/MostrarScoreAcumulado.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"

namespace nuko {

void MostrarScoreAcumulado::start() {
    if (!TextoScore) TextoScore = get<eng::TextLabel>();
    ScriptScore = findOn<ScoreAcumuladoScript>(world(), ObjectNames::AcumulacionScore);
    if (TextoScore && ScriptScore) TextoScore->text = std::to_string(ScriptScore->ScoreAcumulado);
}

ENG_REGISTER(MostrarScoreAcumulado);

}  // namespace nuko
