#pragma once
// A settings panel switch: a tap shows `PanelGear` when `Activar` is set (with a line in the
// debug log) and hides it otherwise.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace nuko {

class ActivarPanelProfiler : public eng::Component {
public:
    eng::ObjectRef PanelGear;
    bool Activar = false;

    void onTapped() override;

    ENG_FIELDS(ActivarPanelProfiler, PanelGear, Activar)
};

}  // namespace nuko
