/*
 * Lowers the slider fetched in awake by one fixed step per call, without clamping the result here.
 */
#include "game/bosses/HealthBarBoss.h"

namespace nuko {

void HealthBarBoss::awake() { Slider = get<eng::UiSlider>(); }

void HealthBarBoss::ChangeHealthBoss() {
    if (eng::UiSlider* s = Slider.get()) s->setValue(s->value - ValorBajar);
}

ENG_REGISTER(HealthBarBoss, ENG_METHOD(HealthBarBoss, ChangeHealthBoss));

}  // namespace nuko
