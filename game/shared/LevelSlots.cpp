/*
 * Answers level lookups from the constant table by a linear search on the exact, case-sensitive
 * scene name.
 */
#include "game/shared/LevelSlots.h"

#include "game/shared/LevelTable.h"

namespace nuko {

std::span<const FilaNivel> tablaNiveles() { return kNiveles; }

std::optional<FilaNivel> filaNivel(std::string_view escena) {
    for (const FilaNivel& f : kNiveles)
        if (f.escena == escena) return f;
    return std::nullopt;
}

}  // namespace nuko
