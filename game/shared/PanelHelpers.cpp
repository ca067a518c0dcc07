#include "game/shared/PanelHelpers.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/ui.h"
#include "game/shared/SceneNames.h"

namespace nuko {

bool callOrWarn(eng::Component& c, std::string_view method, const eng::Json& arg) {
    const eng::ClassInfo* cls = c.classInfo();
    if (const eng::MethodFn* fn = cls ? cls->findMethod(method) : nullptr) {
        (*fn)(c, arg);
        return true;
    }
    c.world().warn(c.className() + " on \"" + c.object().name() + "\" has no method " + std::string(method));
    return false;
}

void setPauseImageEnabled(eng::World& world, bool on) {
    eng::Object* pausa = world.find(ObjectNames::Pause);
    if (!pausa) return;
    eng::Renderer* image = pausa->get<eng::UiImage>();
    if (!image) image = pausa->get<eng::Renderer>();
    if (image) image->setEnabled(on);
}

}  // namespace nuko
