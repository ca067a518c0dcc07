#pragma once
// JellyBit: a jellyfish that swims its path of waypoints once on screen (a boss's jelly stays
// put) and lobs a shot forward and up every `TimeShoot` seconds from the start of the level; the
// shot swells as it flies and ends itself.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace nuko {

class JellyBit : public eng::Component {
public:
    int TiempoPath = 6;             // seconds along the path
    float proyectilevelocity = 20;
    std::string TipoLoop = "none";  // "none", "pingPong" or "loop"
    std::string AnimacionPath;      // easing name; empty: the tween default
    std::vector<eng::Vec3> Waypoints;
    float TimeShoot = 1.2f;
    bool IsBoss = false;            // does not follow the path
    eng::TemplateRef proyectile;

    static constexpr float kSubida = 12;                  // the lob's vertical speed
    static constexpr eng::Vec3 kCrecimiento{0.5f, 0.5f, 0};  // the shot's growth over kTiempoCrecer
    static constexpr float kTiempoCrecer = 1;

    // Asleep until seen; the shooting timer starts with the level all the same.
    void awake() override;
    void onBecameVisible() override;
    void onBecameInvisible() override;

    void Disparo();

    ENG_FIELDS(JellyBit, TiempoPath, proyectilevelocity, TipoLoop, AnimacionPath, Waypoints, TimeShoot, IsBoss,
               proyectile)
};

}  // namespace nuko
