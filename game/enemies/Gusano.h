#pragma once
// Gusano: the head of a worm. Once on screen it crawls right, and every 0.7 s it turns its head
// up, back to the centre, down, back to the centre and so on, climbing or diving while the head
// points up or down. Its tail segments follow it and are hurt one at a time.

#include "engine/core/component.h"
#include "engine/core/serialize.h"

namespace nuko {

// Where the head points.
enum class Posicion { Arriba = 0, Abajo = 1, Centro = 2 };
ENG_ENUM(Posicion, std::string_view("Arriba"), std::string_view("Abajo"), std::string_view("Centro"))

class Gusano : public eng::Component {
public:
    float speed = 5;
    float ValorY = 0;  // the climb (or dive) while the head points up (or down)
    Posicion PosicionNave = Posicion::Centro;
    int Indice = 1;    // the next turn: 1 up, 2 centre, 3 down
    bool SumarIndice = true;
    bool Started = false;

    static constexpr double kPeriodo = 0.7;
    static constexpr float kExtraInclinado = 5.3f;  // added to speed while the head is turned

    void awake() override { setEnabled(false); }
    void update() override;
    void onBecameVisible() override;
    void onBecameInvisible() override;

    // The next turn of the head, by Indice, which then runs 1, 2, 3, 2, 1, 2, 3, ...
    void CambiarSentido();

    ENG_FIELDS(Gusano, speed, ValorY, PosicionNave, Indice, SumarIndice, Started)
};

}  // namespace nuko
