#pragma once
// The frame-time overlay. F3 shows it and hides it again, on every screen: in the bottom-left
// corner, over everything, the frames a second, the frame's time (and the worst of the last
// half second), its drawing and physics times and its heap allocations, averaged over each half
// second of real time. It reads the world's own timings of each frame (engine/core/
// frame_stats.h); allocations show only when the program counts them, else "not counted".

#include <cstdint>
#include <string>

#include "engine/core/frame_stats.h"
#include "engine/core/world.h"

namespace eng {

class DrawContext;

class FrameOverlay : public System {
public:
    explicit FrameOverlay(World& world) : world_(world) {}

    static constexpr const char* kKey = "f3";
    bool shown() const { return shown_; }
    void setShown(bool on) { shown_ = on; }

    // The figures of the last whole half second, as shown; empty before the first.
    const std::string& text() const { return text_; }

    void beginFrame(World&) override;
    // Drawn by the render system after everything else of a frame.
    void draw(DrawContext& dc);

private:
    void publish();

    World& world_;
    bool shown_ = false;
    std::uint64_t lastFrame_ = 0;  // the world frame whose times were taken last
    // The half second being summed.
    double seconds_ = 0, frameMs_ = 0, drawMs_ = 0, physicsMs_ = 0, worstMs_ = 0;
    std::int64_t allocations_ = 0;
    bool allocationsCounted_ = true;
    int frames_ = 0;
    std::string text_;
};

}  // namespace eng
