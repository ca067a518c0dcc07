#pragma once
// The leaderboard on the desktop: a report goes to the board in the save store (Marcador.h),
// dated by the calendar. The answer comes on the next frame, once the writes have landed (a
// report made inside a batch, as the final results make it, lands with the batch or not at
// all): true when the board reads back with the report on it, or the total does not reach the
// board's best ten; false when the total cannot be kept or the store did not keep it. It lives
// on the service holder's object, so it outlives every scene load.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/serialize.h"
#include "game/services/Marcador.h"
#include "game/shared/Leaderboard.h"

namespace nuko {

class MarcadorLocal : public eng::Component, public Leaderboard {
public:
    void ReportScore(long long score, std::string_view board, std::function<void(bool)> done) override;
    void update() override;

    ENG_NO_FIELDS(MarcadorLocal)

private:
    struct Pendiente {
        std::string board;
        EntradaMarcador entrada;
        bool escrito = false;
        std::function<void(bool)> done;
    };
    std::vector<Pendiente> pendientes_;
};

}  // namespace nuko
