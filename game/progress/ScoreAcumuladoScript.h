#pragma once
// The score carried from level to level of one run. The first holder (on "AcumulacionScore")
// stays through every scene load; a holder met in a later scene goes away at once, so the
// first one's value stands. Loading the menu, a new game and most end buttons (ReiniciarScore)
// set it back to 0, and every level scene that loads gets the carried value handed to its
// score keeper.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "game/core/ManejadorNiveles.h"
#include "game/shared/SaveData.h"

namespace nuko {

class ScoreAcumuladoScript : public eng::Component {
public:
    int ScoreAcumulado = 0;
    eng::Ref<ManejadorNiveles> Niveles;  // the score keeper of the level now loaded

    static constexpr int kIndiceMenu = 1;  // build index of the main menu

    // A holder is alive in this world (the one every later holder gives way to).
    static bool created(eng::World& world);
    // The scenes whose score keeper takes the carried value when they load.
    static bool recibeScore(std::string_view escena);

    void awake() override;
    void onDestroy() override;
    void onSceneLoaded(int buildIndex, const std::string& sceneName) override;

    void ReiniciarScore();
    // Adds to the carried score and hands the new total to the level's score keeper. Nothing
    // in the game calls it yet.
    void AcumularScore(int ScoreRecibido, eng::Vec3 position);

    ENG_FIELDS(ScoreAcumuladoScript, ScoreAcumulado)

private:
    NewGameHooks::Token nuevaPartida_;
};

}  // namespace nuko
