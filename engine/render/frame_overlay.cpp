/*
 * Sums the timings of finished frames and turns each half second of them into one text. beginFrame
 * adds the previous frame to the running sums, publish formats the averages and clears the sums,
 * and draw shows the last text. Summing goes on while the overlay is hidden, so figures can be
 * ready when it is switched on.
 */
#include "engine/render/frame_overlay.h"

#include <algorithm>
#include <cstdio>

#include "engine/input/input.h"
#include "engine/render/render_system.h"

namespace eng {

namespace {
constexpr double kWindowSeconds = 0.5;
}

void FrameOverlay::beginFrame(World& w) {
    // The key is read ahead of the early return, so it also works on frames that add no timings.
    if (auto* input = w.findSystem<InputSystem>(); input && input->keyPressed(kKey)) shown_ = !shown_;
    // The frame before this one: its times are whole now. (A world's first frame has none.)
    if (w.frameCount() <= 1 || w.frameCount() - 1 == lastFrame_) return;
    lastFrame_ = w.frameCount() - 1;
    const FrameTimes& t = w.lastFrameTimes();
    seconds_ += double(w.unscaledDeltaTime());
    frameMs_ += t.frameMs;
    drawMs_ += t.drawMs;
    physicsMs_ += t.physicsMs;
    worstMs_ = std::max(worstMs_, t.frameMs);
    // A single uncounted frame makes the whole window read "not counted".
    if (t.allocations < 0) allocationsCounted_ = false;
    else allocations_ += t.allocations;
    ++frames_;
    if (seconds_ >= kWindowSeconds) publish();
}

void FrameOverlay::publish() {
    const double n = std::max(1, frames_);
    char allocs[48];
    if (allocationsCounted_) std::snprintf(allocs, sizeof allocs, "%.1f", double(allocations_) / n);
    else std::snprintf(allocs, sizeof allocs, "not counted");
    char line[256];
    // 20 frames over 0.5 s show as 20 / 0.5 = 40 fps; the worst time is a maximum, not an average.
    std::snprintf(line, sizeof line, "%.0f fps   frame %.2f ms (worst %.2f)\ndraw %.2f ms   physics %.2f ms   allocations %s",
                  seconds_ > 0 ? frames_ / seconds_ : 0.0, frameMs_ / n, worstMs_, drawMs_ / n, physicsMs_ / n, allocs);
    text_.assign(line);
    seconds_ = frameMs_ = drawMs_ = physicsMs_ = worstMs_ = 0;
    allocations_ = 0;
    allocationsCounted_ = true;
    frames_ = 0;
}

void FrameOverlay::draw(DrawContext& dc) {
    if (!shown_) return;
    TextStyle style;
    style.pixelSize = 20;
    style.weight = FontWeight::SemiBold;
    style.align = TextAlign::Left;
    style.valign = TextVAlign::Bottom;
    style.outline = 2;
    const std::string& shown = text_.empty() ? std::string("measuring...") : text_;
    const Vec2 size = dc.measureText(shown, style);
    const Vec2 at{16, Camera::kLogicalHeight - 12};
    dc.fillRect({at.x - 8, at.y - size.y - 6}, {size.x + 16, size.y + 12}, {0.09f, 0.07f, 0.2f, 0.6f});
    dc.drawText(shown, at, style);
}

}  // namespace eng
