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
    eng::ObjectRef objeto = &object();
    const eng::Vec3 reposo = reposo_;
    const eng::Vec2 amplitud{PosX * escala, PosY * escala};
    eng::tweenFloat(
        object(), kClave, 1, 0,
        [objeto, reposo, amplitud](float fuerza) {
            if (!objeto) return;
            eng::Random& r = objeto->world().random();
            objeto->setLocalScale(reposo + eng::Vec3{r.range(-1.f, 1.f) * amplitud.x * fuerza,
                                                     r.range(-1.f, 1.f) * amplitud.y * fuerza, 0});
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
