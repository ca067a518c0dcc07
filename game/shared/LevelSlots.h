#pragma once
// Where each level keeps its entries in the save arrays ("DatosBloqueo", "DatosRanking",
// "DatosCorona", ... are indexed by level slot; "DatosPlaneta" by planet slot). This is the one
// table of slots: scene data that names a slot follows it, and docs/levels.md shows it.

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
