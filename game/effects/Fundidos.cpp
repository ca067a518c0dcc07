/*
 * Finds what draws an object, changes its alpha or enabled flag, and runs ramps over time. Both
 * components start a routine that awaits rampa, which steps its value with acercar and hands it to
 * a callback that writes the colour.
 */
#include "game/effects/Fundidos.h"

#include <algorithm>

#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "engine/render/ui.h"

namespace nuko {

// The order must match colorDe, so that hiding and fading act on the same renderer.
eng::Renderer* dibujoDe(const eng::Object& o) {
    if (auto* i = o.get<eng::UiImage>()) return i;
    if (auto* s = o.get<eng::SpriteRenderer>()) return s;
    if (auto* t = o.get<eng::TextLabel>()) return t;
    return o.get<eng::Renderer>();
}

eng::Color* colorDe(const eng::Object& o) {
    if (auto* i = o.get<eng::UiImage>()) return &i->color;
    if (auto* s = o.get<eng::SpriteRenderer>()) return &s->color;
    if (auto* t = o.get<eng::TextLabel>()) return &t->color;
    return nullptr;
}

float alfaDe(const eng::Object& o) {
    const eng::Color* c = colorDe(o);
    return c ? c->a : 1.f;
}

void ponerAlfa(eng::Object& o, float a) {
    if (eng::Color* c = colorDe(o)) c->a = a;
}

void mostrarDibujo(const eng::Object& o, bool visible) {
    if (eng::Renderer* r = dibujoDe(o)) r->setEnabled(visible);
}

float acercar(float v, float destino, float paso) {
    // A negative step would carry v away from destino; held at 0 it leaves v where it is.
    paso = std::max(paso, 0.f);
    // From 0.9 toward 1 by 0.2 this gives 1, not 1.1.
    return v < destino ? std::min(v + paso, destino) : std::max(v - paso, destino);
}

eng::Routine rampa(eng::World& world, float desde, float destino, float porSegundo, std::function<void(float)> aplicar) {
    float v = desde;
    while (true) {
        v = acercar(v, destino, porSegundo * world.deltaTime());
        aplicar(v);
        // The exact comparison works because acercar returns destino itself once a step reaches
        // it, and aplicar has already received that value.
        if (v == destino) co_return;
        co_await eng::NextFrame();
    }
}

eng::Routine mostrarDibujoTras(eng::ObjectRef o, double segundos, bool visible) {
    co_await eng::Seconds(segundos);
    if (o) mostrarDibujo(*o, visible);
}

void AnimarLuz::start() {
    if (!isLuz) return;
    ponerAlfa(object(), 0);
    startRoutine(&AnimarLuz::Encender);
}

eng::Routine AnimarLuz::Encender() {
    co_await rampa(world(), 0, 1, kRitmo, [this](float a) { ponerAlfa(object(), a); }).stopIf([this] { return !isLuz; });
    isLuz = false;
}

void CambiarAlphaLabelLevel::start() {
    if (!Label) Label = get<eng::TextLabel>();
    startRoutine(&CambiarAlphaLabelLevel::Mostrar);
}

// Alpha follows every step, with or without a label, because Mostrar starts each ramp from it.
void CambiarAlphaLabelLevel::ponerAlpha(float a) {
    Alpha = a;
    if (Label) Label->color.a = a;
}

eng::Routine CambiarAlphaLabelLevel::Mostrar() {
    co_await eng::Seconds(kEspera);
    if (Label) Label->color = {1, 1, 1, Alpha};
    // From Alpha 0 this takes 1 / 0.5 = 2 s; the next ramp then starts from 1 and takes about 1.43
    // s.
    co_await rampa(world(), Alpha, 1, kEntrada, [this](float a) { ponerAlpha(a); });
    co_await rampa(world(), Alpha, 0, kSalida, [this](float a) { ponerAlpha(a); });
    world().destroy(&object());
}

ENG_REGISTER(AnimarLuz, ENG_METHOD(AnimarLuz, Encender));
ENG_REGISTER(CambiarAlphaLabelLevel, ENG_METHOD(CambiarAlphaLabelLevel, Mostrar));

}  // namespace nuko
