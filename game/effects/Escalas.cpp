#include "game/effects/Escalas.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "game/shared/Ajustes.h"

namespace nuko {

void AnimarLuzIntro::alVerse() {
    eng::scaleAdd(object(), kCrecer, {.time = kTiempo, .easing = "easeInOutSine", .loop = "pingPong"});
}

void AutomaticScale::start() { eng::scaleTo(object(), kEscala, {.time = kTiempo}); }

void ShakeCamera::onEnable() {
    if (sacudiendo_) return;
    sacudiendo_ = true;
    reposo_ = object().localScale();
    const float escala = Ajustes::escalaSacudida(world());
    amplitud_ = {PosX * escala, PosY * escala};
    // The shake lives on this object and onDisable (which also comes before this behaviour is
    // destroyed) stops it, so the callback may hold `this` alone.
    eng::tweenFloat(
        object(), kClave, 1, 0,
        [this](float fuerza) {
            eng::Random& r = world().random();
            object().setLocalScale(reposo_ + eng::Vec3{r.range(-1.f, 1.f) * amplitud_.x * fuerza,
                                                       r.range(-1.f, 1.f) * amplitud_.y * fuerza, 0});
        },
        {.time = kTiempo, .easing = "linear", .loop = "pingPong"});
}

void ShakeCamera::onDisable() {
    if (!sacudiendo_) return;
    sacudiendo_ = false;
    eng::stopTween(object(), eng::TweenKind::Value, kClave);
    object().setLocalScale(reposo_);
}

ENG_REGISTER(AnimarLuzIntro);
ENG_REGISTER(AutomaticScale);
ENG_REGISTER(ShakeCamera);

}  // namespace nuko
