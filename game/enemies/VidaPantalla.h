#pragma once
// What most enemies do when they come into view and when they leave it: the sprite animation
// of their object starts (its default clip, else its first) and stops. Their start sound is
// played with playAtCamera (GameAudio.h).
//
//     void Bibit::onBecameVisible() { setEnabled(true); playAtCamera(world(), ClipStart); animarEnemigo(*this); }

#include "engine/core/component.h"

namespace nuko {

// Plays the object's animated sprite, if it has one with a clip. False when there is none.
bool animarEnemigo(eng::Component& comportamiento);
// Stops it (shows its first frame next time); pausarEnemigo keeps the frame shown.
void detenerEnemigo(eng::Component& comportamiento);
void pausarEnemigo(eng::Component& comportamiento);

}  // namespace nuko
