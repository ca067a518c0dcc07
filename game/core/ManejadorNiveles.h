#pragma once
// The level's score keeper: the running score of this run, the stardust of this level, and
// the best score and wallet in the save store, written the moment they change. Kills, pickups
// and bosses find it by the name "ManejadorNiveles" and call it directly.

#include "engine/core/component.h"
#include "engine/core/serialize.h"
#include "engine/render/text_label.h"

namespace nuko {

class ManejadorNiveles : public eng::Component {
public:
    int ScoreAcumulado = 0;
    int HighScore = 0;
    int Stardust = 0;
    int TotalStardust = 0;
    bool Logro2 = false;
    bool Logro3 = false;
    bool Logro4 = false;
    // The best score of the plays before this level, as read at creation (the running score
    // may have passed it since, and "DatosScore" with it). 0: no best score yet.
    int MejorAnterior = 0;

    eng::TextLabel* TextScore = nullptr;     // "GuiScore"
    eng::TextLabel* TextStardust = nullptr;  // "GuiStardust"

    void awake() override;
    void SubirPuntuacion(int ScoreRecibido);
    void SubirStardust();

    static constexpr int kLogro2 = 150000;
    static constexpr int kLogro3 = 200000;
    static constexpr int kLogro4 = 250000;

    ENG_FIELDS(ManejadorNiveles, ScoreAcumulado, HighScore, Stardust, TotalStardust, Logro2, Logro3, Logro4)

private:
    void showScore();
};

// The text a label shows for a score: "Score", a blank, a line break, the number.
std::string scoreText(int score);

}  // namespace nuko
