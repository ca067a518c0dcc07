/*
 * Steps along a cubic curve by a fixed amount of t each frame and, when a lap ends, builds the
 * next curve from where the object stands. A missing waypoint clears tieneCurva_, which halts
 * update.
 */
#include "game/effects/MyBezier.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace nuko {

eng::Vec3 MyBezier::punto(const std::array<eng::Vec3, 4>& c, float u) {
    const float v = 1 - u;
    // The four weights add up to 1: at u = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    return c[0] * (v * v * v) + c[1] * (3 * v * v * u) + c[2] * (3 * v * u * u) + c[3] * (u * u * u);
}

bool MyBezier::nuevaCurva(eng::Vec3 a, eng::Vec3 b, std::size_t destino) {
    if (destino >= Waypoints.size()) {
        world().warn("MyBezier on \"" + object().name() + "\": " + std::to_string(Waypoints.size()) +
                     " waypoints, a curve needs waypoint " + std::to_string(destino) + "; it stops");
        tieneCurva_ = false;
        return false;
    }
    const eng::Vec3 p = object().localPosition();
    curva_ = {eng::Vec3{p.x, p.y, 0}, a, b, Waypoints[destino]};
    tieneCurva_ = true;
    return true;
}

void MyBezier::start() { nuevaCurva(kPrimeraA, kPrimeraB, 1); }

void MyBezier::update() {
    if (!Started || !tieneCurva_) return;
    const eng::Vec3 p = punto(curva_, t);
    object().setLocalPosition({p.x, p.y, object().localPosition().z});
    t += kPaso;
    // From t = 0 the last point placed is at 0.999, and the new curve starts there, so the object
    // does not jump.
    if (t > 1) {
        t = 0;
        nuevaCurva(kVueltaA, kVueltaB, 2);
    }
}

ENG_REGISTER(MyBezier);

}  // namespace nuko
