#pragma once
// The service holder: the first instance stays through every scene load and records the build
// index of each scene loaded; later copies destroy themselves. The platform's services that
// live as long as the game (the local leaderboard, MarcadorLocal) sit on its object.

#include "engine/core/component.h"
#include "engine/core/serialize.h"

namespace nuko {

class GameCenterStart : public eng::Component {
public:
    int LevelCargado = 0;  // build index of the last scene loaded

    // Whether a live instance exists in the world.
    static bool created(eng::World& world);

    void awake() override;
    void onSceneLoaded(int buildIndex, const std::string& sceneName) override;

    ENG_FIELDS(GameCenterStart, LevelCargado)
};

}  // namespace nuko
