#include "game/shared/PanelSlide.h"

#include "engine/core/object.h"
#include "engine/tween/tween_system.h"

namespace nuko {

void slidePanelX(eng::Object& panel, float x, float seconds, const std::string& onCompleteMethod) {
    eng::Vec3 p = panel.localPosition();
    p.x = x;
    eng::moveTo(panel, p,
                {.time = seconds, .easing = "easeOutQuad", .realTime = true, .local = true,
                 .onCompleteMethod = onCompleteMethod});
}

}  // namespace nuko
