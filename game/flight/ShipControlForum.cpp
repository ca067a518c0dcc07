/*
 * Moves the ship first and reads touches afterwards, so a new climb or dive affects movement from
 * the next frame. ShipPosition and ValueY carry that choice between frames, which is why an empty
 * touch list can return early.
 */
#include "game/flight/ShipControlForum.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/tween/tween_system.h"

namespace nuko {

void ShipControlForum::update() {
    const float dt = world().deltaTime();
    // Levelling off leaves ValueY at its last climb or dive value, so Center has to mask it here.
    const float vy = ShipPosition == Position::Center ? 0.f : ValueY;
    object().translate(eng::Vec3{Speed, vy, 0} * dt);

    auto& input = world().system<eng::InputSystem>();
    const auto& touches = input.touches();
    if (touches.empty()) return;
    const eng::Touch& last = touches.back();
    if (last.phase == eng::TouchPhase::Ended || last.phase == eng::TouchPhase::Cancelled) {
        tilt(0);
        ShipPosition = Position::Center;
        return;
    }
    // A touch that has just begun steers nothing until it is reported as moved or stationary.
    if (last.phase != eng::TouchPhase::Moved && last.phase != eng::TouchPhase::Stationary) return;
    const float half = float(input.screenWidth() / 2);
    if (last.position.x < half) {
        ShipPosition = Position::Up;
        ValueY = kClimb;
        tilt(kTilt);
    } else if (last.position.x > half) {
        ShipPosition = Position::Down;
        ValueY = -kClimb;
        tilt(-kTilt);
    }
}

void ShipControlForum::tilt(float degrees) {
    eng::rotateTo(object(), {0, 0, degrees}, {.time = kTiltTime, .easing = "easeinoutsine"});
}

ENG_REGISTER(ShipControlForum);

}  // namespace nuko
