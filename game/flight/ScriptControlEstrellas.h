#pragma once
// The stars of a flight stage, on "AdministradorEstrellas": a ring's star flies up over the ship
// and the ring's icon among the three of the screen grows.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace nuko {

class ScriptControlEstrellas : public eng::Component {
public:
    std::vector<eng::ObjectRef> Estrella;  // the three icons; 0 is also the flying star's model
    eng::ObjectRef Nuko;                   // the ship ("Player") when unset
    // The flying star's model when the icons are screen images, which cannot fly over the ship.
    eng::ObjectRef EstrellaVoladora;

    static constexpr float kAltura = 5.5f;    // the flying star, above the ship
    static constexpr double kVidaEstrella = 3;
    static constexpr float kCrecerIcono = 1.5f;

    void start() override;
    // The award of star 1, 2 or 3 (anything else shows nothing).
    void ControlarEstrellas(int EstrellaRecibida);

    ENG_FIELDS(ScriptControlEstrellas, Estrella, Nuko, EstrellaVoladora)

private:
    // An icon grows the first time its star is won; more rings of the same number leave it be.
    std::vector<bool> ganada_;
};

}  // namespace nuko
