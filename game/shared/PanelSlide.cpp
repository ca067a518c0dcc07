#include "game/shared/PanelSlide.h"

#include "engine/core/object.h"
#include "engine/tween/tween_system.h"
#include "game/shared/VeloPanel.h"

namespace nuko {

void slidePanelX(eng::Object& panel, float x, float seconds, const std::string& onCompleteMethod) {
    eng::Vec3 p = panel.localPosition();
    p.x = x;
    eng::moveTo(panel, p,
                {.time = seconds, .easing = "easeOutQuad", .realTime = true, .local = true,
                 .onCompleteMethod = onCompleteMethod});
    // The veils stay on the screen and fade in or out with the slide.
    const bool entra = panelEnPantalla(x);
    for (eng::Object* child : panel.children())
        if (VeloPanel* velo = child->get<VeloPanel>()) velo->fundir(entra, seconds);
}

}  // namespace nuko
