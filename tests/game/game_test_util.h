#pragma once
// What the game's test fixtures share: running a world at 60 frames a second, a world with its
// save store and fingers on the screen, and the countdown a level's controller shows.

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/core/refs.h"
#include "game/shared/SaveData.h"

namespace nuko::game_test {

// Runs the world for that long, at 60 frames a second.
inline void correr(eng::World& world, double seconds) {
    for (int i = 0, n = int(seconds * 60 + 0.5); i < n; ++i) world.frame(1 / 60.f);
}

// A world with its save store, run frame by frame and touched at x (logical pixels; the half of
// the 1280-wide screen is 640, the height does not matter).
struct Escena {
    eng::World world;
    SaveData save{world};

    eng::InputSystem& input() { return world.system<eng::InputSystem>(); }
    void press(int id, float x) { input().touchDown(id, {x, 360}); }
    void release(int id) { input().touchUp(id); }

    void frame() { world.frame(1 / 60.f); }
    void run(double seconds) { correr(world, seconds); }
};

// The countdown's pictures ("3", "2", "1", "Go") and its two sounds, as the levels hand them to
// the controller that counts down (Nuko's or the ship's).
template <class Control>
void ponerCuentaAtras(Control& c) {
    c.sprite3 = eng::SpriteRef("count_3");
    c.sprite2 = eng::SpriteRef("count_2");
    c.sprite1 = eng::SpriteRef("count_1");
    c.spriteGo = eng::SpriteRef("count_go");
    c.SonidoCuentaAtras = {eng::ClipRef("countdown"), eng::ClipRef("go")};
}

}  // namespace nuko::game_test
