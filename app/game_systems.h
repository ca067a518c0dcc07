#pragma once
// The game's own systems that play asks for on the way (the player's settings, read on every hit
// flash and shake; the slots of Nuko's hurt blinks), made before the first scene: made during
// play instead, a system is built, and the settings read from the store, in the middle of a
// frame. The game calls it when it starts; so do hosts that play scenes the way the game does
// (the benchmarks).

namespace eng {
class World;
}

namespace nukoapp {

void prepareGameSystems(eng::World& world);

}  // namespace nukoapp
