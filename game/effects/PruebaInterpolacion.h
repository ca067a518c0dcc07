#pragma once
// Brings an enemy on along its path of waypoints, linearly, from the level's start. On a worm
// (IsGusano) reaching the end of the path starts its zigzag (MoverGusano.ActivarGusano). On
// screen it plays its start sound and its sprite animation.

#include <vector>

#include "engine/core/math.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "game/effects/EfectoVisible.h"

namespace nuko {

class PruebaInterpolacion : public EfectoVisible {
public:
    std::vector<eng::Vec3> Waypoints;
    float TimeMove = 3;
    bool IsGusano = false;
    eng::ClipRef ClipStart;

    PruebaInterpolacion() : EfectoVisible({.encenderAlVerse = true}) {}
    void start() override;

    // One frame after it starts: the move along the path.
    eng::Routine Mover();

    ENG_FIELDS(PruebaInterpolacion, Waypoints, TimeMove, IsGusano, ClipStart)

protected:
    void alVerse() override;
    void alOcultarse() override;
};

}  // namespace nuko
