#include "game/enemies/DestelloGolpe.h"

#include <cmath>

#include "engine/tween/tween_system.h"
#include "game/shared/Ajustes.h"

namespace nuko {

void pulsoGolpe(eng::Object& o, float cantidad) {
    eng::scaleAdd(o, {cantidad, cantidad, 0}, {.time = float(kGolpeIda), .easing = "linear"});
}

void pulsoGolpeHasta(eng::Object& o, eng::Vec3 escala) {
    eng::scaleTo(o, escala, {.time = float(kGolpeIda), .easing = "linear"});
}

namespace {
// With fewer flashes a hit tints only part of the way to its colour.
eng::Color tinteDe(eng::World& w, eng::Color tinte) {
    if (!Ajustes::destellosSuaves(w)) return tinte;
    constexpr float kParte = 0.4f;
    return {1 - kParte * (1 - tinte.r), 1 - kParte * (1 - tinte.g), 1 - kParte * (1 - tinte.b), tinte.a};
}
}  // namespace

void tintarGolpe(eng::SpriteRenderer* sprite, eng::Color tinte) {
    if (sprite) sprite->color = tinteDe(sprite->world(), tinte);
}

eng::Routine destelloGolpe(eng::ObjectRef objeto, eng::Ref<eng::SpriteRenderer> sprite, DestelloGolpe receta,
                           eng::Vec3 escalaInicial, eng::Color colorInicial, bool conEscala) {
    co_await eng::Seconds(receta.espera);
    if (eng::Object* o = objeto.get(); o && conEscala) {
        const eng::TweenOptions vuelta{.time = float(kGolpeVuelta), .easing = "linear"};
        switch (receta.escala) {
            case DestelloGolpe::Escala::Ninguna: break;
            case DestelloGolpe::Escala::AlInicial:
                eng::scaleTo(*o, {escalaInicial.x, escalaInicial.y, o->localScale().z}, vuelta);
                break;
            case DestelloGolpe::Escala::Encoger:
                eng::scaleAdd(*o, {-receta.encoger, -receta.encoger, 0}, vuelta);
                break;
        }
    }
    if (receta.espera2 > 0) co_await eng::Seconds(receta.espera2);
    if (eng::SpriteRenderer* s = sprite.get())
        s->color = receta.vuelta == DestelloGolpe::Vuelta::Blanco ? eng::Color::white() : colorInicial;
}

void parpadeoGolpe(eng::SpriteRenderer* r) {
    if (!r || !r->object().activeInHierarchy()) return;
    eng::Object& o = r->object();
    auto& tweens = o.world().system<eng::TweenSystem>();
    static constexpr const char* kClave = "ParpadeoGolpe";
    if (tweens.isTweening(o, eng::TweenKind::Value, kClave)) return;
    // The blink lives on the renderer's own object, so it ends cleanly whoever asked for it.
    constexpr double ciclo = kGolpeIda + kGolpeVuelta;
    const eng::Color reposo = r->color;
    // Fewer flashes: one soft blink in place of three strong ones.
    const bool suave = Ajustes::destellosSuaves(o.world());
    const int veces = suave ? 1 : kParpadeos;
    const eng::Color tinte = tinteDe(o.world(), kTinteGolpe);
    eng::Ref<eng::SpriteRenderer> ref(r);
    tweens.tweenFloat(
        o, kClave, 0, float(ciclo * veces),
        [ref, reposo, tinte](float t) {
            if (eng::SpriteRenderer* s = ref.get()) s->color = std::fmod(double(t), ciclo) < kGolpeIda ? tinte : reposo;
        },
        {.time = float(ciclo * veces), .easing = "linear", .onComplete = [ref, reposo] {
             if (eng::SpriteRenderer* s = ref.get()) s->color = reposo;
         }});
}

}  // namespace nuko
