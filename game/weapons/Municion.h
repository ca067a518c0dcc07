#pragma once
// The cartridge pickup: gone as soon as anything enters it; only Nuko's entry adds `NumeroBalas`
// cartridges to the weapon template's count (up to its total) and shows the new count.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/text_label.h"

namespace nuko {

class Municion : public eng::Component {
public:
    eng::ObjectRef Arma;  // a weapon template (with ArmasEstado)
    int NumeroBalas = 10;
    eng::Ref<eng::TextLabel> GuiMunicion;

    void onTriggerEnter(eng::Collider& other) override;

    ENG_FIELDS(Municion, Arma, NumeroBalas, GuiMunicion)

private:
    bool cogido_ = false;
};

}  // namespace nuko
