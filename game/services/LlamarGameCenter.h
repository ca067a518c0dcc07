#pragma once
// The leaderboard button. The desktop's leaderboard app is the menu's own leaderboard screen: a
// tap hides `CamaraOrigen` and shows `PantallaMarcador`, which fills itself as it shows.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace nuko {

class LlamarGameCenter : public eng::Component {
public:
    eng::ObjectRef CamaraOrigen;
    eng::ObjectRef PantallaMarcador;

    void onTapped() override;

    ENG_FIELDS(LlamarGameCenter, CamaraOrigen, PantallaMarcador)
};

}  // namespace nuko
