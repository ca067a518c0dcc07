#pragma once
// A flyer on cubic Bezier curves, one lap after another. When it starts, a curve from where it
// is to Waypoints[1], bending through (-15, -4) and (0, -8); each later lap a curve from where it
// is to Waypoints[2] through (0, 8) and (-10, 8). Points are in its parent's space (the world's
// for an object without a parent). Every frame while Started it sits at the curve's point `t`
// and `t` grows by 0.003: a lap takes 334 frames whatever their length (5.6 s at 60 a second).
// On only while seen. Fewer than two waypoints (three, for the later laps) is a scene fault: it
// is reported once and the flyer stops where it is.

#include <array>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/serialize.h"
#include "game/effects/EfectoVisible.h"

namespace nuko {

class MyBezier : public EfectoVisible {
public:
    std::vector<eng::Vec3> Waypoints;
    bool Started = true;
    float t = 0;

    static constexpr float kPaso = 0.003f;  // of t, per frame
    static constexpr eng::Vec3 kPrimeraA{-15, -4, 0}, kPrimeraB{0, -8, 0};
    static constexpr eng::Vec3 kVueltaA{0, 8, 0}, kVueltaB{-10, 8, 0};

    MyBezier() : EfectoVisible({.encenderAlVerse = true}) {}
    void start() override;
    void update() override;

    // The point of the cubic curve p0 p1 p2 p3 at u in [0, 1].
    static eng::Vec3 punto(const std::array<eng::Vec3, 4>& curva, float u);

    ENG_FIELDS(MyBezier, Waypoints, Started, t)

private:
    // A curve from where the object is, through a and b, to Waypoints[destino]; false (reported,
    // and stopped) when there is no such waypoint.
    bool nuevaCurva(eng::Vec3 a, eng::Vec3 b, std::size_t destino);
    std::array<eng::Vec3, 4> curva_{};
    bool tieneCurva_ = false;
};

}  // namespace nuko
