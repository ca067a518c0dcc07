#pragma once
// The local leaderboard: per board, the best totals reported to it with the local date and time
// of each report, best first, in the save store under "Marcador<board>" (int[]: the totals) and
// "MarcadorFechas<board>" (string[]: "YYYY-MM-DD HH:MM:SS"), written together in one batch.
// Like the settings, a new game keeps them (docs/services.md).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/calendar.h"

namespace eng {
class World;
}

namespace nuko {

struct EntradaMarcador {
    int puntos = 0;
    std::string fecha;  // formatDateTime text
    bool operator==(const EntradaMarcador&) const = default;
};

inline constexpr std::size_t kPuestosMarcador = 10;  // a board keeps its best ten
inline constexpr std::string_view kTableroTotal = "GC_TotalScore";

std::string clavePuntosMarcador(std::string_view board);
std::string claveFechasMarcador(std::string_view board);

// The board, best first (equal totals in the order they came). A damaged board (the two arrays
// of different lengths, a total below 0) reads as the entries that make sense, with one warning.
std::vector<EntradaMarcador> leerMarcador(eng::World& world, std::string_view board);
// Adds a total reported at `cuando`; a total that does not reach the best ten changes nothing.
// False when the total cannot be kept (below 0, past 32 bits, no board name) or the store
// refused the write.
bool anotarEnMarcador(eng::World& world, std::string_view board, long long puntos, const eng::DateTime& cuando);

// Whether the board reads as holding `entrada`: it is on it, or the board is full with totals
// of at least its own.
bool marcadorGuarda(eng::World& world, std::string_view board, const EntradaMarcador& entrada);

}  // namespace nuko
