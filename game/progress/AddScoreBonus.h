#pragma once
// The running score of a flight stage, on its score label: from "Go" it grows by 50 every 0.1 s
// (500 points a second of flight) from the score the run came in with; when the fuel is gone it
// stops and the level's score keeper takes the total.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/text_label.h"
#include "game/shared/FlightScore.h"

namespace nuko {

class ManejadorNiveles;

class AddScoreBonus : public eng::Component, public FlightScore {
public:
    int TotalScore = 0;
    eng::Ref<eng::TextLabel> TextoScore;  // this object's label when unset
    eng::Ref<ManejadorNiveles> Niveles;   // "ManejadorNiveles" when unset

    static constexpr double kPeriodo = 0.1;
    static constexpr int kPuntos = 50;

    void start() override;
    void ComenzarScore() override;
    void TerminarScore() override;
    // One step of the count.
    void Sumar();

    ENG_FIELDS(AddScoreBonus, TotalScore, TextoScore, Niveles)

private:
    ManejadorNiveles* niveles();
};

}  // namespace nuko
