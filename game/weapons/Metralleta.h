#pragma once
// A walking enemy gun: walks left and shoots enemy shots to the left, every `timenoshoot`
// seconds, or in a stop-and-shoot rhythm of `stopswhenshoottime` seconds. It acts only while it
// is on screen.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace nuko {

class Metralleta : public eng::Component {
public:
    float speed = 6;                // walking speed to the left, units per second
    float timenoshoot = 0.5f;       // seconds between shots when it does not stop to shoot
    float proyectilevelocity = 10;  // shot speed to the left
    bool stopswhenshoot = false;
    float stopswhenshoottime = 1;   // one stop-and-shoot cycle, seconds
    float timewithoutshoot = 0, timestoppedwhenshoot = 0;
    eng::ObjectRef proyectile;      // the enemy shot's template (a switched-off object)

    static constexpr int kDispersion[2] = {-6, 6};  // vertical shot speeds, whole numbers in [min, max)
    static constexpr double kVidaDisparo = 1;

    void awake() override;
    void start() override;
    void fixedUpdate() override;
    void onBecameVisible() override;
    void onBecameInvisible() override;

    ENG_FIELDS(Metralleta, speed, timenoshoot, proyectilevelocity, stopswhenshoot, stopswhenshoottime, timewithoutshoot,
               timestoppedwhenshoot, proyectile)

private:
    void disparar();
    eng::ObjectRef nuko_;
};

}  // namespace nuko
