/*
 * Samples a looping curve at timer, blends the two end values by the result and writes it to one
 * property. The sample comes before timer advances, so the first frame shows the starting time.
 */
#include "game/effects/PingPongUI.h"

#include <cmath>
#include <numbers>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/ui.h"
#include "game/effects/Fundidos.h"

namespace nuko {

float evaluarCurva(const std::vector<eng::Vec2>& claves, float t) {
    if (claves.empty()) return 0;
    const float inicio = claves.front().x, fin = claves.back().x, largo = fin - inicio;
    // One key, or keys all at one time, leave no length to loop over, and fmod below needs a
    // divisor above 0.
    if (!(largo > 0)) return claves.front().y;
    // Back and forth: a period of two lengths, the second half mirrored.
    float u = std::fmod(t - inicio, 2 * largo);
    // fmod keeps the sign of its first argument, so times before the first key need a period
    // added.
    if (u < 0) u += 2 * largo;
    // With keys at 0 and 1, t = 1.25 folds back to 0.75.
    if (u > largo) u = 2 * largo - u;
    u += inicio;
    for (std::size_t i = 1; i < claves.size(); ++i) {
        const eng::Vec2 a = claves[i - 1], b = claves[i];
        if (u > b.x) continue;
        if (!(b.x > a.x)) return b.y;
        const float s = (u - a.x) / (b.x - a.x);
        // The cosine flattens both ends: s = 0.25 becomes about 0.146, while 0.5 stays 0.5.
        return eng::lerp(a.y, b.y, 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * s));
    }
    return claves.back().y;
}

void PingPongUI::update() {
    const float valor = eng::lerp(valorInicial, valorFinal, evaluarCurva(curve, timer));
    timer += world().deltaTime() * duracionTransicion;
    switch (tipoMovimiento) {
    case TipoMovimiento::posicionArriba:
        if (auto* e = get<eng::UiElement>()) e->anchoredPosition.y = valor;
        break;
    case TipoMovimiento::posicionLateral:
        if (auto* e = get<eng::UiElement>()) e->anchoredPosition.x = valor;
        break;
    case TipoMovimiento::escala:
        object().setLocalScale({valor, valor, 0});
        break;
    case TipoMovimiento::cambiarAlpha:
        ponerAlfa(object(), valor);
        break;
    }
}

ENG_REGISTER(PingPongUI);

}  // namespace nuko
