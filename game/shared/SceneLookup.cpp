/*
 * Small scene helpers that tolerate absent parts: a missing label gives null, an empty screen
 * reference does nothing.
 */
#include "game/shared/SceneLookup.h"

#include "engine/render/render_system.h"
#include "engine/render/text_label.h"

namespace nuko {

eng::TextLabel* findLabel(eng::World& world, std::string_view objectName) {
    return findOn<eng::TextLabel>(world, objectName);
}

void mostrarPantalla(const eng::ObjectRef& pantalla, bool on) {
    if (pantalla) pantalla->setActive(on);
}

eng::Vec3 mainCameraEuler(eng::World& world) {
    // Needs both a render system and a main camera; otherwise the rotation is zero.
    if (auto* render = world.findSystem<eng::RenderSystem>())
        if (auto* cam = render->mainCamera()) return cam->object().eulerAngles();
    return {};
}

}  // namespace nuko
