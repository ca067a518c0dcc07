#pragma once
// An impact splash: swells smoothly to `ScaleMag` and is gone after `TimeToDestruy` seconds.

#include "engine/core/component.h"
#include "engine/core/serialize.h"

namespace nuko {

// Critically damped smoothing toward `target` in about `smoothTime` seconds; `velocity` carries
// the speed from one call to the next.
float suavizar(float current, float target, float& velocity, float smoothTime, float dt);

class SplashEstado : public eng::Component {
public:
    eng::Vec3 ScaleMag{3, 3, 3};
    float SmoothTime = 0.2f;
    float TimeToDestruy = 0.5f;
    float Velocity = 0.3f;  // one speed shared by the three axes
    eng::Vec3 NewScale{1, 1, 1};

    void start() override;
    void update() override;

    ENG_FIELDS(SplashEstado, ScaleMag, SmoothTime, TimeToDestruy, Velocity, NewScale)
};

}  // namespace nuko
