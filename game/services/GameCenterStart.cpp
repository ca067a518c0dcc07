/*
 * Keeps one instance per world through the shared single-instance helpers, which also decide whose
 * scene index gets recorded.
 */
#include "game/services/GameCenterStart.h"

#include "game/services/InstanciaUnica.h"

namespace nuko {

bool GameCenterStart::created(eng::World& world) { return hayInstanciaViva<GameCenterStart>(world); }

void GameCenterStart::awake() { quedarComoUnica(*this); }

void GameCenterStart::onSceneLoaded(int buildIndex, const std::string& /*sceneName*/) {
    if (esLaUnica(*this)) LevelCargado = buildIndex;
}

ENG_REGISTER(GameCenterStart);

}  // namespace nuko
