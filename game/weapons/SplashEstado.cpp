/*
 * Eases the object's scale toward its goal one axis at a time and schedules its destruction at
 * start.
 */
#include "game/weapons/SplashEstado.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace nuko {

float suavizar(float current, float target, float& velocity, float smoothTime, float dt) {
    if (dt <= 0) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.f / smoothTime;
    const float x = omega * dt;
    const float e = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // Never past the target.
    if ((target - current > 0) == (out > target)) {
        // Going from 1 to 3 with a result of 3.1, both tests are true and the result becomes 3.
        out = target;
        velocity = 0;
    }
    return out;
}

void SplashEstado::start() {
    NewScale = object().localScale();
    world().destroy(&object(), TimeToDestruy);
}

void SplashEstado::update() {
    const float dt = world().deltaTime();
    // The speed x leaves behind is the one y starts from, and z follows y, so the order of these
    // calls affects the result.
    NewScale.x = suavizar(NewScale.x, ScaleMag.x, Velocity, SmoothTime, dt);
    NewScale.y = suavizar(NewScale.y, ScaleMag.y, Velocity, SmoothTime, dt);
    NewScale.z = suavizar(NewScale.z, ScaleMag.z, Velocity, SmoothTime, dt);
    object().setLocalScale(NewScale);
}

ENG_REGISTER(SplashEstado);

}  // namespace nuko
