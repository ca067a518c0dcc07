/*
 * Keeps a full-screen image still under a moving parent and fades its opacity. A fade sets start,
 * target and duration, which each update advances; the late update then cancels the parent's
 * offset.
 */
#include "game/shared/VeloPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/ui.h"

namespace nuko {

namespace {
constexpr float kMedioAncho = 640;  // half the logical screen
}

bool panelEnPantalla(float x) { return std::fabs(x) < kMedioAncho; }

void VeloPanel::awake() {
    imagen_ = get<eng::UiImage>();
    if (!imagen_) return;
    // Taken before any fade changes the image; later fades return to these values.
    plena_ = imagen_->color.a;
    bloquea_ = imagen_->blocksTaps;
}

void VeloPanel::onEnable() {
    if (!imagen_) return;
    // Shown with its panel already in place it is there at once; with the panel away it waits,
    // clear, for the slide in.
    duracion_ = tiempo_ = 0;
    poner(panelFuera() ? 0.f : plena_);
    fijar();
}

bool VeloPanel::panelFuera() const {
    const eng::Vec2 offset = imagen_->positionOffset();
    const eng::Vec3 own = object().localPosition();
    // The total offset minus the own position leaves what the parents add: offset 0 with own x
    // -1280 means the panel is at 1280, off screen.
    return !panelEnPantalla(offset.x - own.x) || !panelEnPantalla(offset.y - own.y);
}

void VeloPanel::fundir(bool entra, float seconds) {
    if (!imagen_) return;
    // Starting from the current opacity lets a fade reverse midway without a jump.
    desde_ = imagen_->color.a;
    hasta_ = entra ? plena_ : 0.f;
    tiempo_ = 0;
    duracion_ = seconds;
    if (entra) imagen_->blocksTaps = bloquea_;
    if (seconds <= 0) poner(hasta_);
}

void VeloPanel::update() {
    // Also keeps a zero duration out of the division below.
    if (!imagen_ || tiempo_ >= duracion_) return;
    tiempo_ = std::min(duracion_, tiempo_ + world().unscaledDeltaTime());
    poner(desde_ + (hasta_ - desde_) * (tiempo_ / duracion_));
}

void VeloPanel::lateUpdate() {
    if (imagen_) fijar();
}

void VeloPanel::poner(float alfa) {
    imagen_->setAlpha(alfa);
    // Clear, it is not drawn at all.
    imagen_->setEnabled(alfa > 0);
    // A fade in holds taps from its start, while still clear.
    imagen_->blocksTaps = bloquea_ && (alfa > 0 || hasta_ > 0);
}

float VeloPanel::opacidad() const { return imagen_ ? imagen_->color.a : 0.f; }

void VeloPanel::fijar() {
    const eng::Vec2 offset = imagen_->positionOffset();
    if (offset.x == 0 && offset.y == 0) return;
    eng::Vec3 p = object().localPosition();
    p.x -= offset.x;
    p.y -= offset.y;
    object().setLocalPosition(p);
}

ENG_REGISTER(VeloPanel);

}  // namespace nuko
