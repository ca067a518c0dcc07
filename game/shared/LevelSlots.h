#pragma once
// Where each level keeps its entries in the save arrays ("DatosBloqueo", "DatosRanking",
// "DatosCorona", ... are indexed by level slot; "DatosPlaneta" by planet slot). The table is
// game/shared/LevelTable.h, written from the build list of scripts/build_list.py, where each
// scene's build index and slots are stated; scene data that names a slot follows it.

#include <optional>
#include <span>
#include <string_view>

namespace nuko {

struct FilaNivel {
    std::string_view escena;  // scene name in the build list
    int buildIndex;
    int slot;                 // level slot
    int planeta;              // planet slot of its world
};

std::span<const FilaNivel> tablaNiveles();
// The row of a level scene, or nothing for a scene that is not a level.
std::optional<FilaNivel> filaNivel(std::string_view escena);

}  // namespace nuko
