/*
 * Looks the pause button up by name at each call and switches its image component.
 */
#include "game/shared/PanelHelpers.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/ui.h"
#include "game/shared/SceneNames.h"

namespace nuko {

void setPauseImageEnabled(eng::World& world, bool on) {
    eng::Object* pausa = world.find(ObjectNames::Pause);
    if (!pausa) return;
    eng::Renderer* image = pausa->get<eng::UiImage>();
    // An object with no UiImage has its plain renderer switched instead.
    if (!image) image = pausa->get<eng::Renderer>();
    if (image) image->setEnabled(on);
}

}  // namespace nuko
