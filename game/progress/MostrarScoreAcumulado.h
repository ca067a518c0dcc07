#pragma once
// Shows the carried score of the run (the holder on "AcumulacionScore") as a plain number.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/text_label.h"
#include "game/progress/ScoreAcumuladoScript.h"

namespace nuko {

class MostrarScoreAcumulado : public eng::Component {
public:
    eng::Ref<eng::TextLabel> TextoScore;             // the label on the same object unless set
    eng::Ref<ScoreAcumuladoScript> ScriptScore;      // found on "AcumulacionScore"

    // Once every object of the scene is awake, so a holder placed in the same scene is found.
    void start() override;

    ENG_FIELDS(MostrarScoreAcumulado, TextoScore)
};

}  // namespace nuko
