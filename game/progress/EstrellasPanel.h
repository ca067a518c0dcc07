#pragma once
// What the results of a level and of a flight stage share on their panel: the stars awarded one
// after the other, the gem placed, the best score applied.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/render/text_label.h"

namespace nuko {

class ManejadorNiveles;

// The star places, the coloured stars that grow over them, the gem's place and the coloured
// gem, and the sound of each award (the results behaviours' fields).
struct EstrellasPanel {
    eng::ObjectRef lugares[3];
    std::vector<eng::ObjectRef> colores;
    eng::ObjectRef gema, gemaColor;
    eng::ClipRef sonido;
};

inline constexpr float kTiempoEstrella = 1;  // star and gem growth, ease-out-back
inline constexpr float kCrecimientoGema = 1.5f;

// Awards stars 1 to `ultima`: each coloured star moves to its place with the sound and grows by
// the place's scale, the next one when it has grown (not when its growth was cut short). Ends
// once the last one has begun to grow; `otorgadas`, when given, counts the stars awarded.
eng::Routine otorgarEstrellas(eng::World& world, EstrellasPanel panel, int ultima, int* otorgadas = nullptr);
// The coloured gem to its place, the sound `sonidos` times at once, and its growth.
void colocarGema(eng::World& world, const EstrellasPanel& panel, int sonidos);
// The best score: "DatosScore" into `listaScore`; when the keeper's accumulated score beats it,
// it is stored, shown in label [1] and blinks there. True for a new record.
// The best score a pause shows: the best of the plays before this level, since the running
// score is not a best until the level is over; "-" while there is none. Without a keeper,
// `listaScore`.
std::string mejorScoreEnPausa(const ManejadorNiveles* niveles, int listaScore);
bool aplicarMejorScore(eng::World& world, ManejadorNiveles* niveles, int& listaScore,
                       const std::vector<eng::Ref<eng::TextLabel>>& labels);

}  // namespace nuko
