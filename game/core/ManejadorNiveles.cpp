/*
 * Adds points and stardust to the totals and writes them through to the save store at once.
 * awake() loads the running score and the best score, so points continue from the stored value,
 * while the level's stardust isn't loaded. Without their labels the counts still work.
 */
#include "game/core/ManejadorNiveles.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/shared/SaveData.h"
#include "game/shared/SceneContract.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"

namespace nuko {

std::string scoreText(int score) { return "Score \n" + std::to_string(score); }

void ManejadorNiveles::awake() {
    TextScore = findLabel(world(), ObjectNames::GuiScore);
    TextStardust = findLabel(world(), ObjectNames::GuiStardust);
    SaveData save(world());
    ScoreAcumulado = save.get(SaveKeys::ScoreAcumulado);
    showScore();
    HighScore = save.get(SaveKeys::DatosScore);
    MejorAnterior = HighScore;
}

void ManejadorNiveles::showScore() {
    if (TextScore) TextScore->text = scoreText(ScoreAcumulado);
}

void ManejadorNiveles::SubirPuntuacion(int ScoreRecibido) {
    ScoreAcumulado += ScoreRecibido;
    showScore();
    SaveData save(world());
    // A tie is no record, and without a record the flags aren't looked at. With HighScore 199000,
    // going from 195000 to 205000 is a record that sets Logro2 and Logro3 but not Logro4.
    const bool record = ScoreAcumulado > HighScore;
    // The running score and the record it makes land together.
    save.batch([&] {
        save.set(SaveKeys::ScoreAcumulado, ScoreAcumulado);
        if (record) save.set(SaveKeys::DatosScore, ScoreAcumulado);
    });
    if (record) {
        HighScore = ScoreAcumulado;
        // Each flag only while the one before it was reached.
        if (ScoreAcumulado >= kLogro2) {
            Logro2 = true;
            if (ScoreAcumulado >= kLogro3) {
                Logro3 = true;
                if (ScoreAcumulado >= kLogro4) Logro4 = true;
            }
        }
    }
}

void ManejadorNiveles::SubirStardust() {
    SaveData save(world());
    int step = save.get(SaveKeys::DobleValor) != 0 ? 2 : 1;
    Stardust += step;
    // Reading the stored wallet first keeps a change made to it since the last pickup; with none
    // stored, the field's value is used. With DobleValor set, a count of 4 and a wallet of 100
    // become 6 and 102.
    if (save.has(SaveKeys::TotalStardusts.name)) TotalStardust = save.get(SaveKeys::TotalStardusts);
    TotalStardust += step;
    save.set(SaveKeys::TotalStardusts, TotalStardust);
    if (TextStardust) TextStardust->text = std::to_string(Stardust);
}

NUKO_LOOKS_UP(ManejadorNiveles, byName(ObjectNames::GuiScore), byName(ObjectNames::GuiStardust));
ENG_REGISTER(ManejadorNiveles, ENG_METHOD(ManejadorNiveles, SubirPuntuacion), ENG_METHOD(ManejadorNiveles, SubirStardust));

}  // namespace nuko
