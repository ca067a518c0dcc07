/*
 * Splits a report in two: the write is tried at once and its result queued, and update() later
 * rereads the board before answering. Callbacks therefore run from update(), in the order of the
 * reports.
 */
#include "game/services/MarcadorLocal.h"

#include <string>
#include <utility>

#include "engine/core/calendar.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace nuko {

void MarcadorLocal::ReportScore(long long score, std::string_view board, std::function<void(bool)> done) {
    const eng::DateTime cuando = world().system<eng::Calendar>().now();
    const bool escrito = anotarEnMarcador(world(), board, score, cuando);
    // A refused score may not fit an int, so 0 stands in for it.
    pendientes_.push_back({std::string(board), {int(escrito ? score : 0), eng::formatDateTime(cuando)}, escrito,
                           std::move(done)});
}

void MarcadorLocal::update() {
    if (pendientes_.empty()) return;
    // The queue is emptied before any callback runs, so a report made inside one waits for the
    // next update().
    std::vector<Pendiente> ahora = std::move(pendientes_);
    pendientes_.clear();
    for (Pendiente& p : ahora) {
        const bool kept = p.escrito && marcadorGuarda(world(), p.board, p.entrada);
        eng::debugLog("leaderboard " + p.board + ": " + std::to_string(p.entrada.puntos) + (kept ? " kept" : " not kept"));
        if (p.done) p.done(kept);
    }
}

ENG_REGISTER(MarcadorLocal);

}  // namespace nuko
