/*
 * Turns each mover's settings into a tween request and leaves the motion to the tween system. The
 * height movers go through tweenY, which uses the same key each time, so tweenYEnCurso can tell
 * whether a height tween already runs on an object. Translate requests a path move instead, after
 * a short wait.
 */
#include "game/effects/Vaivenes.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace nuko {

namespace {
float alturaDe(const eng::Object& o, bool local) { return local ? o.localPosition().y : o.position().y; }
}  // namespace

bool tweenY(eng::Object& o, float destino, bool local, const eng::TweenOptions& opciones) {
    eng::ObjectRef objeto = &o;
    auto poner = [objeto, local](float y) {
        // The callback holds a reference, not the object itself, and does nothing once that is
        // empty.
        if (!objeto) return;
        eng::Vec3 p = local ? objeto->localPosition() : objeto->position();
        p.y = y;
        local ? objeto->setLocalPosition(p) : objeto->setPosition(p);
    };
    return eng::tweenFloat(o, kTweenAltura, alturaDe(o, local), destino, poner, opciones);
}

bool tweenYEnCurso(const eng::Object& o) { return eng::isTweening(o, eng::TweenKind::Value, kTweenAltura); }

void MoverPingPong::alVerse() {
    // Coming back into view mid-bob keeps the bob it has: a new one would start from wherever
    // it is now and creep off its range.
    if (tweenYEnCurso(object())) return;
    tweenY(object(), ValorHacia, IsLocal, {.time = Tiempo, .easing = "easeInOutSine", .loop = "pingPong"});
}

void AnimarItem::start() {
    // Relative to its starting height: placed at local y 3, it bobs between 3 and 5.
    tweenY(object(), object().localPosition().y + kAltura, true,
           {.time = kTiempo, .easing = "easeInOutSine", .loop = "pingPong"});
}

void TweenSprite::start() { startRoutine(&TweenSprite::Deslizar); }

eng::Routine TweenSprite::Deslizar() {
    co_await eng::Seconds(TiempoDelay);
    // The glide starts from the height held now, after the wait, not from the one at start.
    tweenY(object(), ValueY, true, {.time = TiempoMovimiento, .easing = "easeInOutSine", .loop = TipoLoop});
}

void Translate::start() { startRoutine(&Translate::Recorrer); }

eng::Routine Translate::Recorrer() {
    co_await eng::Seconds(kEspera);
    eng::moveAlongPath(object(), Waypoints, true, {.time = TimeMove, .easing = "linear"});
}

ENG_REGISTER(MoverPingPong);
ENG_REGISTER(AnimarItem);
ENG_REGISTER(TweenSprite, ENG_METHOD(TweenSprite, Deslizar));
ENG_REGISTER(Translate, ENG_METHOD(Translate, Recorrer));

}  // namespace nuko
