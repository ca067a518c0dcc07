#pragma once
// A menu element that swings between two values: every frame the value is
// lerp(valorInicial, valorFinal, curve(timer)) and timer grows by the frame time times
// duracionTransicion. The value drives, by tipoMovimiento, the anchored y (posicionArriba) or x
// (posicionLateral) of its UI element, its local scale (value, value, 0) (escala), or the alpha
// of what draws it (cambiarAlpha).
//
// `curve` is a list of [time, value] keys in time order; between two keys it eases in and out
// (flat at every key), and past the last key it runs back to the first and forth again. The
// default, [0, 0] to [1, 1], swings from valorInicial to valorFinal and back, 1 s each way.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/serialize.h"

namespace nuko {

enum class TipoMovimiento { posicionArriba, posicionLateral, escala, cambiarAlpha };
ENG_ENUM(TipoMovimiento, std::string_view("posicionArriba"), std::string_view("posicionLateral"),
         std::string_view("escala"), std::string_view("cambiarAlpha"))

// The value of a ping-pong curve of [time, value] keys at `t`; 0 without keys.
float evaluarCurva(const std::vector<eng::Vec2>& claves, float t);

class PingPongUI : public eng::Component {
public:
    float valorInicial = 1;
    float duracionTransicion = 1;
    float valorFinal = 0;
    std::vector<eng::Vec2> curve{{0, 0}, {1, 1}};
    TipoMovimiento tipoMovimiento = TipoMovimiento::posicionArriba;
    float timer = 0;

    void update() override;

    ENG_FIELDS(PingPongUI, valorInicial, duracionTransicion, valorFinal, curve, tipoMovimiento, timer)
};

}  // namespace nuko
