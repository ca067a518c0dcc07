/*
 * Tints and swells a sprite on a hit and brings it back, in two separate ways. Enemies combine the
 * pulse and tint helpers with the destelloGolpe routine, which undoes them after timed waits.
 * parpadeoGolpe instead runs a single value tween that switches the colour back and forth, with
 * its data in a ParpadeosGolpe slot that the callbacks reach by index.
 */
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
    // Each channel moves 40% of the way from white to the tint: (0.867, 0, 0) becomes about
    // (0.947, 0.6, 0.6).
    constexpr float kParte = 0.4f;
    return {1 - kParte * (1 - tinte.r), 1 - kParte * (1 - tinte.g), 1 - kParte * (1 - tinte.b), tinte.a};
}
}  // namespace

void tintarGolpe(eng::SpriteRenderer* sprite, eng::Color tinte) {
    if (sprite) sprite->color = tinteDe(sprite->world(), tinte);
}

// Takes references, not pointers, and resolves them after each wait, because the object or sprite
// may be gone by then. With the default recipe the scale starts back at 0.039 s and the colour
// returns at 0.079 s, as the scale tween ends.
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
                // Relative to the scale at this moment, so it takes off the amount a matching
                // pulse added without needing the first scale.
                eng::scaleAdd(*o, {-receta.encoger, -receta.encoger, 0}, vuelta);
                break;
        }
    }
    if (receta.espera2 > 0) co_await eng::Seconds(receta.espera2);
    if (eng::SpriteRenderer* s = sprite.get())
        s->color = receta.vuelta == DestelloGolpe::Vuelta::Blanco ? eng::Color::white() : colorInicial;
}

namespace {
constexpr const char* kClaveParpadeo = "ParpadeoGolpe";
}  // namespace

ParpadeosGolpe::ParpadeosGolpe(eng::World& world) : world_(world) { slots_.reserve(kReservados); }

// Reuses the first slot that is free or already belongs to this renderer, and appends one if there
// is none. The caller must have checked that this renderer is not blinking, since its slot is
// overwritten. Growth can move the slots, so keep the index, not a reference.
std::uint32_t ParpadeosGolpe::tomar(eng::SpriteRenderer& r, eng::Color reposo, eng::Color tinte) {
    auto& tweens = world_.system<eng::TweenSystem>();
    std::size_t i = 0;
    for (; i < slots_.size(); ++i) {
        Parpadeo& p = slots_[i];
        eng::SpriteRenderer* suyo = p.renderer.get();
        // Ended, or cut short with its object (a tween that stops calls nothing back).
        if (!suyo || suyo == &r || !p.enCurso || !tweens.isTweening(suyo->object(), eng::TweenKind::Value, kClaveParpadeo))
            break;
    }
    if (i == slots_.size()) slots_.emplace_back();
    slots_[i] = {&r, reposo, tinte, true};
    return std::uint32_t(i);
}

void parpadeoGolpe(eng::SpriteRenderer* r) {
    if (!r || !r->object().activeInHierarchy()) return;
    eng::Object& o = r->object();
    eng::World& w = o.world();
    auto& tweens = w.system<eng::TweenSystem>();
    // Starting again in mid-blink could record the tint as the colour at rest and leave the sprite
    // red.
    if (tweens.isTweening(o, eng::TweenKind::Value, kClaveParpadeo)) return;
    // The blink lives on the renderer's own object, so it ends cleanly whoever asked for it.
    constexpr double ciclo = kGolpeIda + kGolpeVuelta;
    // Fewer flashes: one soft blink in place of three strong ones.
    const bool suave = Ajustes::destellosSuaves(w);
    const int veces = suave ? 1 : kParpadeos;
    ParpadeosGolpe* todos = &w.system<ParpadeosGolpe>();
    const std::uint32_t i = todos->tomar(*r, r->color, tinteDe(w, kTinteGolpe));
    tweens.tweenFloat(
        o, kClaveParpadeo, 0, float(ciclo * veces),
        [todos, i](float t) {
            const ParpadeosGolpe::Parpadeo& p = (*todos)[i];
            // The tween value equals elapsed seconds, in cycles of 0.079 s: at 0.1 the remainder
            // is 0.021, so the tint shows; at 0.13 it is 0.051, so the rest colour shows.
            if (eng::SpriteRenderer* s = p.renderer.get()) s->color = std::fmod(double(t), ciclo) < kGolpeIda ? p.tinte : p.reposo;
        },
        {.time = float(ciclo * veces), .easing = "linear", .onComplete = [todos, i] {
             // Sets the rest colour explicitly, because at the very end the remainder can wrap to
             // about 0 and select the tint.
             ParpadeosGolpe::Parpadeo& p = (*todos)[i];
             if (eng::SpriteRenderer* s = p.renderer.get()) s->color = p.reposo;
             p.enCurso = false;
         }});
}

}  // namespace nuko
