#pragma once
// The boss health bar, a behaviour on a screen slider: every hit the boss takes lowers it by
// `ValorBajar`. It counts hits only and never reads the boss's health, so a bar may run out
// before or after the boss does, as the scene's values fall.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/ui.h"

namespace nuko {

class HealthBarBoss : public eng::Component {
public:
    eng::Ref<eng::UiSlider> Slider;  // on the same object, fetched when created
    float ValorBajar = 0.008f;       // one hit; a full bar of 1 empties after 125 hits

    void awake() override;
    void ChangeHealthBoss();

    ENG_FIELDS(HealthBarBoss, ValorBajar)
};

}  // namespace nuko
