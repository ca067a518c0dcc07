#pragma once
// The end of the reward level ("NivelReward"): a plain panel with the stardust of the run and
// the end buttons. Nothing is rated or stored.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "game/progress/AnimarMenu.h"

namespace nuko {

class EstadisticasRewards : public eng::Component {
public:
    int Stardust = 0;
    int NumStartdustTotal = 50;
    eng::ObjectRef CamaraEstadisticas, CamaraBotonFin;
    std::vector<eng::Ref<AnimarMenu>> ScriptMenu;  // [1] slides in at once, [0] a frame later

    void onTriggerEnter(eng::Collider& other) override;

    // 0: something reached the end of the level.
    void HacerEstadistica(int Trigger);
    eng::Routine AnimarPanel();
    void AddStardust() { ++Stardust; }

    ENG_FIELDS(EstadisticasRewards, Stardust, NumStartdustTotal, CamaraEstadisticas, CamaraBotonFin, ScriptMenu)

private:
    AnimarMenu* menu(std::size_t i) const { return i < ScriptMenu.size() ? ScriptMenu[i].get() : nullptr; }
    bool terminado_ = false;  // a level ends once
};

}  // namespace nuko
