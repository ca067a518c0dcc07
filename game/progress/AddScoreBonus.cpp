#include "game/progress/AddScoreBonus.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/core/ManejadorNiveles.h"
#include "game/shared/SceneContract.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"

namespace nuko {

ManejadorNiveles* AddScoreBonus::niveles() {
    if (!Niveles) Niveles = findOn<ManejadorNiveles>(world(), ObjectNames::ManejadorNiveles);
    return Niveles.get();
}

void AddScoreBonus::start() {
    if (!TextoScore) TextoScore = get<eng::TextLabel>();
    if (ManejadorNiveles* n = niveles()) TotalScore = n->ScoreAcumulado;
}

void AddScoreBonus::ComenzarScore() {
    cancelInvoke(&AddScoreBonus::Sumar);
    invokeRepeating(&AddScoreBonus::Sumar, kPeriodo, kPeriodo);
}

void AddScoreBonus::Sumar() {
    TotalScore += kPuntos;
    if (eng::TextLabel* texto = TextoScore.get()) texto->text = scoreText(TotalScore);
}

void AddScoreBonus::TerminarScore() {
    cancelInvoke(&AddScoreBonus::Sumar);
    ManejadorNiveles* n = niveles();
    if (!n) return;
    // The keeper adds what it is given to the run's score: it is given what the flight added,
    // so the run's score, and a record it makes, are the total and not the total twice over.
    n->SubirPuntuacion(TotalScore - n->ScoreAcumulado);
    n->ScoreAcumulado = TotalScore;
}

ENG_REGISTER(AddScoreBonus, ENG_METHOD(AddScoreBonus, ComenzarScore), ENG_METHOD(AddScoreBonus, TerminarScore),
             ENG_METHOD(AddScoreBonus, Sumar));
NUKO_LOOKS_UP(AddScoreBonus, byName(ObjectNames::ManejadorNiveles));

}  // namespace nuko
