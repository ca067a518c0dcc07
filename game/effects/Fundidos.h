#pragma once
// Fades. What an effect fades or hides is whatever draws its object: its UI image, its sprite
// (plain or animated) or its text label, the first of these it has (dibujoDe / colorDe; hiding
// takes any other renderer too). A fade
// is a ramp: a value that moves toward its end at a steady rate a second of game time, a step
// every frame, and lands on the end exactly.
//
//     co_await rampa(world(), 0, 1, 0.5f, [this](float a) { ponerAlfa(object(), a); });

#include <functional>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/refs.h"
#include "engine/core/routine.h"
#include "engine/core/serialize.h"
#include "engine/core/world.h"
#include "engine/render/text_label.h"

namespace nuko {

// The UI image, sprite or text label of the object, else any renderer it has; null when none.
eng::Renderer* dibujoDe(const eng::Object& o);
// The colour of that renderer; null when there is none.
eng::Color* colorDe(const eng::Object& o);
// Its alpha (1 when there is nothing to fade) and a new one (nothing without a renderer).
float alfaDe(const eng::Object& o);
void ponerAlfa(eng::Object& o, float a);
// Shows or hides it (its renderer's enabled flag); nothing without one.
void mostrarDibujo(const eng::Object& o, bool visible);

// One frame's step of a ramp from v toward `destino` by `paso` (at least 0), not past the end.
float acercar(float v, float destino, float paso);
// Hands `aplicar` each frame's value, from the first step after `desde` to `destino`, at
// `porSegundo` (above 0) a second of game time; it ends on the frame it lands on the end.
eng::Routine rampa(eng::World& world, float desde, float destino, float porSegundo, std::function<void(float)> aplicar);
// Waits `segundos` of game time, then shows or hides what draws the object (if it is still there).
eng::Routine mostrarDibujoTras(eng::ObjectRef o, double segundos, bool visible);

// A light that comes on: while isLuz, the alpha of what draws it rises from 0 to 1 at 0.45 a
// second; then isLuz goes off and it stays lit.
class AnimarLuz : public eng::Component {
public:
    bool isLuz = true;
    static constexpr float kRitmo = 0.45f;

    void start() override;
    eng::Routine Encender();

    ENG_FIELDS(AnimarLuz, isLuz)
};

// The level's name at its start: 1 s after it starts the label turns white and fades in at 0.5
// a second, then out at 0.7 a second, and its object is destroyed (about 4.4 s in all). Label is
// the label of its own object unless the scene gives another; Alpha is the label's alpha now.
class CambiarAlphaLabelLevel : public eng::Component {
public:
    eng::Ref<eng::TextLabel> Label;
    float Alpha = 0;

    static constexpr double kEspera = 1;
    static constexpr float kEntrada = 0.5f, kSalida = 0.7f;

    void start() override;
    eng::Routine Mostrar();

    ENG_FIELDS(CambiarAlphaLabelLevel, Label, Alpha)

private:
    void ponerAlpha(float a);
};

}  // namespace nuko
