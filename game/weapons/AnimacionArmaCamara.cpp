#include "game/weapons/AnimacionArmaCamara.h"

#include "engine/core/object.h"
#include "engine/render/render_system.h"

namespace nuko {

void AnimacionArmaCamara::ActivacionTween() {
    eng::Object* o = SpriteArma.get();
    if (!o) return;
    // Its pictures keep whatever the scene says; the behaviours on it are the tween.
    for (auto& c : o->components())
        if (!c->isDestroyed() && !dynamic_cast<eng::Renderer*>(c.get())) c->setEnabled(true);
}

ENG_REGISTER(AnimacionArmaCamara, ENG_METHOD(AnimacionArmaCamara, ActivacionTween));

}  // namespace nuko
