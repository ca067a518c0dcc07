/*
 * Keeps each board as two parallel arrays in the save store and turns them into one sorted table
 * in memory. A report reads that table, inserts itself, cuts the tail and writes both arrays back;
 * the later check reads the table again. No copy is kept between calls, so the store alone decides
 * what a board holds.
 */
#include "game/services/Marcador.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/world.h"
#include "game/shared/SaveData.h"

namespace nuko {

std::string clavePuntosMarcador(std::string_view board) { return std::string(kPrefijoMarcador) + std::string(board); }
std::string claveFechasMarcador(std::string_view board) {
    return std::string(kPrefijoMarcador) + "Fechas" + std::string(board);
}

std::vector<EntradaMarcador> leerMarcador(eng::World& world, std::string_view board) {
    eng::SaveStore& store = SaveData(world).store();
    const std::vector<int> puntos = store.readIntArray(clavePuntosMarcador(board));
    const std::vector<std::string> fechas = store.readStringArray(claveFechasMarcador(board));
    std::vector<EntradaMarcador> tabla;
    // Entries pair up by index, so 5 totals with 3 dates yield at most 3 rows.
    bool danado = puntos.size() != fechas.size();
    for (std::size_t i = 0; i < std::min(puntos.size(), fechas.size()); ++i) {
        if (puntos[i] < 0) {
            danado = true;
            continue;
        }
        tabla.push_back({puntos[i], fechas[i]});
    }
    if (danado) world.warn("the leaderboard " + std::string(board) + " in the save store is damaged: showing what reads");
    // Stable, so equal totals keep their stored order and the earlier report stays above.
    std::stable_sort(tabla.begin(), tabla.end(), [](const auto& a, const auto& b) { return a.puntos > b.puntos; });
    if (tabla.size() > kPuestosMarcador) tabla.resize(kPuestosMarcador);
    return tabla;
}

bool anotarEnMarcador(eng::World& world, std::string_view board, long long puntos, const eng::DateTime& cuando) {
    if (board.empty() || puntos < 0 || puntos > std::numeric_limits<std::int32_t>::max()) return false;
    SaveData save(world);
    std::vector<EntradaMarcador> tabla = leerMarcador(world, board);
    // The first strictly lower total marks the place, so a tie goes below its equals. On a full
    // board ending in 50, a report of 50 finds none, lands at index 10 and writes nothing, which
    // still counts as success.
    auto donde = std::find_if(tabla.begin(), tabla.end(), [&](const auto& e) { return e.puntos < puntos; });
    if (std::size_t(donde - tabla.begin()) >= kPuestosMarcador) return true;
    tabla.insert(donde, {int(puntos), eng::formatDateTime(cuando)});
    if (tabla.size() > kPuestosMarcador) tabla.resize(kPuestosMarcador);
    std::vector<int> totales;
    std::vector<std::string> fechas;
    for (const auto& e : tabla) {
        totales.push_back(e.puntos);
        fechas.push_back(e.fecha);
    }
    eng::SaveStore& store = save.store();
    // Both arrays come from the filtered table, so this write also drops damaged entries.
    return save.batch([&] {
        store.writeIntArray(clavePuntosMarcador(board), totales);
        store.writeStringArray(claveFechasMarcador(board), fechas);
    });
}

bool marcadorGuarda(eng::World& world, std::string_view board, const EntradaMarcador& entrada) {
    const std::vector<EntradaMarcador> tabla = leerMarcador(world, board);
    if (std::find(tabla.begin(), tabla.end(), entrada) != tabla.end()) return true;
    return tabla.size() >= kPuestosMarcador && tabla.back().puntos >= entrada.puntos;
}

}  // namespace nuko
