#pragma once
// Written by scripts/regen-content from the build list in scripts/build_list.py: edit the
// table there. Each level's scene, build index, level slot and planet slot.

#include <array>

#include "game/shared/LevelSlots.h"

namespace nuko {

inline constexpr std::array<FilaNivel, 18> kNiveles{{
    {"Nivel101", 4, 0, 0},     {"Nivel102", 5, 1, 0},     {"Nivel103", 7, 2, 0},     {"Interlude1", 8, 3, 0},
    {"Nivel201", 10, 4, 1},    {"Nivel202", 11, 5, 1},    {"Nivel203", 13, 6, 1},    {"Interlude2", 14, 7, 1},
    {"Nivel301", 16, 8, 2},    {"Nivel302", 17, 9, 2},    {"Nivel303", 19, 10, 2},   {"Interlude3", 21, 11, 2},
    {"Nivel304", 23, 12, 2},   {"Nivel401", 26, 13, 3},   {"Nivel402", 27, 14, 3},   {"Nivel403", 28, 15, 3},
    {"Nivel404", 30, 16, 3},   {"NivelReward", 32, 17, 3},
}};

}  // namespace nuko
