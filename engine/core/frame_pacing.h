#pragma once
// The frame rate the game asks for (`world.system<eng::FramePacing>()`). On the desktop the
// player's vsync and frame cap settings decide the pace; the run loop holds a window to this
// rate where it cannot tell the display's own (docs/services.md).

#include "engine/core/world.h"

namespace eng {

class FramePacing : public System {
public:
    static constexpr int kSinObjetivo = 0;  // no rate asked for

    explicit FramePacing(World&) {}
    int targetFrameRate() const { return target_; }
    // Frames a second; 0 or less asks for none.
    void setTargetFrameRate(int fps) { target_ = fps > 0 ? fps : kSinObjetivo; }

private:
    int target_ = kSinObjetivo;
};

}  // namespace eng
