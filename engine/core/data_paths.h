#pragma once
// Where the game's data lives: one folder holding content/ (scenes, templates, resources) and
// assets/ (sprites, sounds, music), found the same way by every part of the engine.
//
// NUKO_DATA names it outright. Otherwise it is looked for next to the binary, where an install
// puts it (<prefix>/share/nuko beside <prefix>/bin/nuko), and then in the source tree the
// binary was built from (a developer's build). NUKO_CONTENT and NUKO_ASSETS still move one
// half alone (tests use them).

#include <string>

namespace eng {

std::string dataRoot();
std::string contentRoot();
std::string assetsRoot();
// The folder the running binary is in ("" when the system cannot tell).
std::string binaryFolder();
// The player's own data folder (SDL's pref path: the save store and a gamecontrollerdb.txt go
// there); "" when there is none.
std::string userDataFolder();

}  // namespace eng
