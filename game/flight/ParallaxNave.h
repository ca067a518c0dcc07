#pragma once
// The backgrounds of a flight stage, on its main camera. Each layer (a `CapaNave` on an object of
// `layers`) scrolls its background by how far the camera has come since the start times the
// layer's `speed`; 4 s in, every layer's speed starts to grow, from 0 to 11 over about 33 s, so
// the stars stream faster and faster as the flight goes on.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace eng {
class ParallaxLayer;
}

namespace nuko {

// One layer of the flight backgrounds: the background it moves, its speed and where it is.
class CapaNave : public eng::Component {
public:
    eng::Ref<eng::ParallaxLayer> camara;  // this object's when unset
    float speed = 1;
    float tparam = 0;
    eng::Vec3 posicion;   // where the layer is, in world units
    float escala = 1;     // pixels the background scrolls for each unit the layer moves

    void awake() override;
    // The layer at `p`: its background scrolled to match.
    void colocar(eng::Vec3 p, eng::Vec3 raiz);

    ENG_FIELDS(CapaNave, camara, speed, tparam, posicion, escala)
};

class ParallaxNave : public eng::Component {
public:
    std::vector<eng::ObjectRef> layers;
    eng::Vec3 rootPosition;
    bool Started = false;
    float tparam = 0;

    static constexpr double kEspera = 4;
    static constexpr float kRitmo = 0.03f;    // each layer's tparam per second
    static constexpr float kSpeedFinal = 11;

    void start() override;
    void lateUpdate() override;
    void Comenzar() { Started = true; }
    // Starts again from here: every layer at the camera's place, with the speed it has.
    void ResetOffsets();

    ENG_FIELDS(ParallaxNave, layers, rootPosition, Started, tparam)
};

}  // namespace nuko
