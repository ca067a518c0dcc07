#pragma once
// A simpler ship controller for scenes that want it: it flies at `Speed` along its own axes and
// climbs or dives at 10 units per second while the last touch is held on the left or right half
// of the screen, tilted 15 degrees; when that touch ends it flies level. No touch changes
// nothing.

#include "engine/core/component.h"
#include "engine/core/serialize.h"

namespace nuko {

enum class Position { Up, Down, Center };
ENG_ENUM(Position, std::string_view("Up"), std::string_view("Down"), std::string_view("Center"))

class ShipControlForum : public eng::Component {
public:
    float Speed = 8;
    Position ShipPosition = Position::Center;
    float ValueY = 0;

    static constexpr float kClimb = 10;
    static constexpr float kTilt = 15;
    static constexpr float kTiltTime = 0.3f;

    void update() override;

    ENG_FIELDS(ShipControlForum, Speed, ShipPosition, ValueY)

private:
    void tilt(float degrees);
};

}  // namespace nuko
