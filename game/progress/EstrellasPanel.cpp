/*
 * Holds the panel steps that results screens share, as free functions working on references the
 * caller passes in. Stars are awarded by a coroutine that chains on each growth tween, while the
 * gem and score steps finish in one call. The score helpers read the level's keeper, which may be
 * null.
 */
#include "game/progress/EstrellasPanel.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_system.h"
#include "game/core/ManejadorNiveles.h"
#include "game/progress/Estadisticas.h"
#include "game/shared/GameAudio.h"
#include "game/shared/PanelText.h"
#include "game/shared/SaveData.h"

namespace nuko {

// The panel is taken by value so that it survives the suspensions; `world` and `otorgadas` must
// outlive the routine. With `ultima` 2, star 1 grows and is awaited, then star 2 starts and the
// routine ends.
eng::Routine otorgarEstrellas(eng::World& world, EstrellasPanel panel, int ultima, int* otorgadas) {
    // The bound of 3 matches the size of `lugares`, whatever `ultima` says.
    for (int i = 1; i <= ultima && i <= 3; ++i) {
        const std::size_t k = std::size_t(i - 1);
        eng::Object* estrella = k < panel.colores.size() ? panel.colores[k].get() : nullptr;
        eng::Object* lugar = panel.lugares[k].get();
        if (!estrella || !lugar) co_return;
        estrella->setPosition(lugar->position());
        playAtCamera(world, panel.sonido);
        const eng::Vec3 s = lugar->localScale();
        eng::scaleAdd(*estrella, {s.x, s.y, 0}, {.time = kTiempoEstrella, .easing = "easeOutBack"});
        // Counted before the wait, so a star whose growth is cut short still counts.
        if (otorgadas) *otorgadas = i;
        if (i < ultima && !co_await eng::WaitForTween(*estrella, eng::TweenKind::Scale)) co_return;
    }
}

void colocarGema(eng::World& world, const EstrellasPanel& panel, int sonidos) {
    if (!panel.gemaColor || !panel.gema) return;
    panel.gemaColor->setPosition(panel.gema->position());
    for (int i = 0; i < sonidos; ++i) playAtCamera(world, panel.sonido);
    eng::scaleAdd(*panel.gemaColor, {kCrecimientoGema, kCrecimientoGema, 0},
                  {.time = kTiempoEstrella, .easing = "easeOutBack"});
}

std::string mejorScoreEnPausa(const ManejadorNiveles* niveles, int listaScore) {
    if (!niveles) return std::to_string(listaScore);
    return niveles->MejorAnterior > 0 ? std::to_string(niveles->MejorAnterior) : std::string("-");
}

bool aplicarMejorScore(eng::World& world, ManejadorNiveles* niveles, int& listaScore,
                       const std::vector<eng::Ref<eng::TextLabel>>& labels) {
    SaveData save(world);
    listaScore = save.get(SaveKeys::DatosScore);
    // An equal score is no record; `listaScore` then keeps the stored best.
    if (!niveles || listaScore >= niveles->ScoreAcumulado) return false;
    // A new record: it is what the panel shows as the best score from now on, blinking.
    listaScore = niveles->ScoreAcumulado;
    save.set(SaveKeys::DatosScore, listaScore);
    ponerTexto(labels, 1, std::to_string(listaScore));
    if (labels.size() > 1) activarParpadeo(labels[1].get());
    return true;
}

}  // namespace nuko
