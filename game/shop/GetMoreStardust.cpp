#include "game/shop/GetMoreStardust.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/text_label.h"
#include "engine/tween/tween_system.h"

namespace nuko {

void GetMoreStardust::onTapped() { ActivarTienda(); }

void GetMoreStardust::ActivarTienda() { world().instantiate(kCanvasTiendaItem, {}); }

void PaqueteStardust::onTapped() {
    eng::TextLabel* aviso = Aviso.get();
    if (!aviso) return;
    aviso->text = std::string(kAvisoSinCompras);
    eng::Object& o = aviso->object();
    o.setActive(true);
    // A bump still running is left to end where it began (a new one would start from its top).
    if (!eng::isTweening(o, eng::TweenKind::Scale))
        eng::scaleTo(o, {kBump, kBump, 1}, {.time = kBumpSeconds, .easing = "punch", .realTime = true});
}

void CerrarTiendaItem::onTapped() {
    // The panel is the copy this button was made in: the topmost object above it.
    eng::Object* panel = &object();
    while (panel->parent()) panel = panel->parent();
    world().destroy(panel);
}

ENG_REGISTER(GetMoreStardust, ENG_METHOD(GetMoreStardust, ActivarTienda));
ENG_REGISTER(PaqueteStardust);
ENG_REGISTER(CerrarTiendaItem);

}  // namespace nuko
