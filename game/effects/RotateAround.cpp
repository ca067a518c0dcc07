/*
 * Moves the fly in the physics step by one of two branches: a turn around ObjectAround, or, with
 * Attack set or nothing to circle, a dart. Coming into view looks up the Target whose height the
 * dart follows; without one it flies level.
 */
#include "game/effects/RotateAround.h"

#include <cmath>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/shared/SceneNames.h"
#include "game/enemies/VidaPantalla.h"

namespace nuko {

void RotateAround::fixedUpdate() {
    eng::World& w = world();
    const float dt = w.deltaTime();
    if (!Attack && ObjectAround) {
        // About the z axis through the centre, without turning the fly itself.
        const eng::Vec3 centro = ObjectAround->position();
        const eng::Vec3 desde = object().position() - centro;
        // At the default factor of 1, a step of 0.02 s turns it 2 degrees.
        const float r = dt * kGradosPorSegundo * VariacionDeltaTime * eng::kDegToRad;
        const float c = std::cos(r), s = std::sin(r);
        object().setPosition(centro + eng::Vec3{desde.x * c - desde.y * s, desde.x * s + desde.y * c, desde.z});
        object().setEulerAngles({0, 0, 0});
        return;
    }
    float vy = 0;
    if (Target) {
        const float blanco = Target->position().y + float(w.random().range(kTemblorMin, kTemblorMax));
        // The height gap serves as the speed, so the climb slows as it closes: from 10 units
        // below, it rises at 10 a second.
        vy = blanco - object().position().y;
    }
    object().translate(eng::Vec3{kVelocidadAtaque * VelocidadMosca, vy, 0} * dt, true);
}

void RotateAround::alVerse() {
    if (!IsMeteorito) animarEnemigo(*this);
    Target = world().findWithTag(Tags::Player);
}

void RotateAround::alOcultarse() { detenerEnemigo(*this); }

ENG_REGISTER(RotateAround, ENG_METHOD(RotateAround, ActivarAtaque));

}  // namespace nuko
