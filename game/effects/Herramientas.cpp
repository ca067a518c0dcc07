/*
 * Scene-building aids: dragging by pointer, a sine-shaped line, a character driven from the
 * keyboard and a waypoint marker. The first three do their work in update, from input or the
 * clock; the marker is a renderer, whose worldBounds has to cover what its draw paints.
 */
#include "game/effects/Herramientas.h"

#include <cmath>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/line_renderer.h"
#include "game/effects/Fundidos.h"

namespace nuko {

void ArrastrarObjeto::update() {
    eng::World& w = world();
    const eng::Touch* puntero = nullptr;
    for (const eng::Touch& t : w.system<eng::InputSystem>().touches())
        if (t.id == 0 && t.phase != eng::TouchPhase::Ended && t.phase != eng::TouchPhase::Cancelled) puntero = &t;
    eng::Camera* cam = w.system<eng::RenderSystem>().mainCamera();
    if (!puntero || !cam) {
        // Losing the pointer or the camera ends the drag, and only a new press on the object
        // starts another.
        arrastrando_ = false;
        return;
    }
    const float z = object().position().z;
    // The pointer's y is flipped about the screen height before the conversion: a y of 0 becomes
    // kScreenHeight.
    const eng::Vec3 p = cam->screenToWorld({puntero->position.x, eng::kScreenHeight - puntero->position.y}, z);
    // Only the frame a press begins can start a drag, so a pointer that slides onto the object
    // does not pick it up. Something with no renderer has no bounds to hit.
    if (!arrastrando_ && puntero->phase == eng::TouchPhase::Began) {
        const eng::Renderer* r = dibujoDe(object());
        arrastrando_ = r && r->worldBounds().contains(p.xy());
    }
    if (arrastrando_) object().setPosition(p);
}

void PruebaLineRender::start() {
    auto* linea = get<eng::LineRenderer>();
    if (!linea) linea = object().add<eng::LineRenderer>();
    linea->useWorldSpace = false;
    linea->width = kAncho;
    linea->color = {1, 0.92f, 0.016f, 1};
    linea->endColor = {1, 0, 0, 1};
    linea->shadeToEnd = true;
    linea->points.assign(kPuntos, {});
}

void PruebaLineRender::update() {
    auto* linea = get<eng::LineRenderer>();
    if (!linea) return;
    // Brings the count back to kPuntos if it was changed elsewhere, so the indexed writes below
    // stay in range.
    linea->points.resize(kPuntos);
    const float t = float(world().time());
    for (int i = 0; i < kPuntos; ++i) linea->points[i] = {0.5f * float(i), std::sin(t + float(i)), 0};
}

void RotarDireccion::update() {
    eng::World& w = world();
    auto& input = w.system<eng::InputSystem>();
    const float dt = w.deltaTime();
    if (ObjetoRotacion) {
        if (input.key("d")) ObjetoRotacion->rotate({0, 0, kGiro * dt});
        if (input.key("a")) ObjetoRotacion->rotate({0, 0, -kGiro * dt});
    }
    // grounded comes from the previous frame's move, since this frame's contact is known only at
    // the end.
    if (grounded && input.held(eng::Action::Fire)) {
        if (auto* rb = get<eng::RigidBody>()) rb->addForce({0, VelocidadSalto, 0});
        moveDirection.y = kSubida;
    }
    // Gravity changes a speed, so dt enters here and again in the move: a climb of 8 is spent
    // after 8 / 20 = 0.4 s.
    moveDirection.y -= kGravedad * dt;
    if (auto* cc = get<eng::CharacterController>()) {
        const std::uint8_t flags = cc->move(moveDirection * dt);
        grounded = (flags & eng::CollisionBelow) != 0;
    }
}

eng::Rect2 DibujadorWaypoints::worldBounds() const {
    const eng::Vec2 p = object().position().xy();
    // The icon reaches 0.4 each way from its centre; the box then grows to the next waypoint to
    // take in the line.
    eng::Rect2 r = eng::Rect2::fromCentre(p, {kTamano / 2, kTamano / 2});
    if (Siguiente) r = r.merged(Siguiente->position().xy());
    return r;
}

void DibujadorWaypoints::draw(eng::DrawContext& dc) {
    if (!dc.camera()) return;
    const eng::Vec2 p = dc.toScreen(object().position());
    const float ppu = dc.pixelsPerUnit();
    if (Siguiente)
        dc.drawLine(p, dc.toScreen(Siguiente->position()), kLinea * ppu, Seleccionado ? kRojo : kVerde);
    dc.drawSprite(kIcono, p, {kTamano * ppu, kTamano * ppu});
}

ENG_REGISTER(ArrastrarObjeto);
ENG_REGISTER(PruebaLineRender);
ENG_REGISTER(RotarDireccion);
ENG_REGISTER(DibujadorWaypoints);

}  // namespace nuko
