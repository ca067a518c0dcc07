#pragma once
// The leaderboard screen: fills its rows with the board's best totals and their dates each time
// it is shown (best first; rows past the board's length are blank), and shows `Vacio` while the
// board is empty.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/text_label.h"

namespace nuko {

class MostrarMarcador : public eng::Component {
public:
    std::string Tablero = "GC_TotalScore";
    std::vector<eng::Ref<eng::TextLabel>> Puestos;  // "1", "2", ...
    std::vector<eng::Ref<eng::TextLabel>> Puntos;   // the totals
    std::vector<eng::Ref<eng::TextLabel>> Fechas;   // the dates, "2026-12-26"
    eng::ObjectRef Vacio;                           // shown while the board is empty

    void onEnable() override;
    void Actualizar();

    ENG_FIELDS(MostrarMarcador, Tablero, Puestos, Puntos, Fechas, Vacio)
};

}  // namespace nuko
