/*
 * Scrolls background layers by the distance this object has moved from rootPosition, multiplied by
 * a speed that grows with time. Start puts each layer at the root, and the delayed Comenzar lets
 * lateUpdate begin moving them. Both go through colocar, which turns a layer's position into a
 * background offset.
 */
#include "game/flight/ParallaxNave.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/parallax_layer.h"

namespace nuko {

void CapaNave::awake() {
    if (!camara) camara = get<eng::ParallaxLayer>();
}

void CapaNave::colocar(eng::Vec3 p, eng::Vec3 raiz) {
    posicion = p;
    // Only x scrolls, against the movement: 3 units to the right at an escala of 100 give an
    // offset of -300.
    if (eng::ParallaxLayer* bg = camara.get()) bg->offset.x = -(p.x - raiz.x) * escala;
}

void ParallaxNave::start() {
    rootPosition = object().position();
    for (eng::ObjectRef& l : layers)
        if (eng::Object* o = l.get()) {
            o->setActive(true);
            if (auto* capa = o->get<CapaNave>()) capa->colocar(rootPosition, rootPosition);
        }
    invoke(&ParallaxNave::Comenzar, kEspera);
}

// After the camera follower has placed the camera for this frame.
void ParallaxNave::lateUpdate() {
    if (!Started) return;
    const float dt = world().deltaTime();
    const eng::Vec3 offset = object().position() - rootPosition;
    for (eng::ObjectRef& l : layers) {
        eng::Object* o = l.get();
        CapaNave* capa = o ? o->get<CapaNave>() : nullptr;
        if (!capa || !capa->camara) continue;
        capa->tparam += kRitmo * dt;
        capa->speed = eng::lerp(0.f, kSpeedFinal, eng::clamp01(capa->tparam));
        // The speed multiplies the whole distance so far, not this frame's part: 10 units away, a
        // rise from 2 to 2.1 alone moves the layer one unit.
        capa->colocar(rootPosition + offset * capa->speed, rootPosition);
    }
}

void ParallaxNave::ResetOffsets() {
    rootPosition = object().position();
    for (eng::ObjectRef& l : layers)
        if (eng::Object* o = l.get())
            if (auto* capa = o->get<CapaNave>()) capa->colocar(rootPosition, rootPosition);
}

ENG_REGISTER(CapaNave);
ENG_REGISTER(ParallaxNave, ENG_METHOD(ParallaxNave, Comenzar), ENG_METHOD(ParallaxNave, ResetOffsets));

}  // namespace nuko
