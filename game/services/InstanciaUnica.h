#pragma once
// The services that keep one live instance across scene loads (the frame-rate holder, the
// service holder): the first instance of a class in a world is kept through every load, later
// copies destroy their object. One per world rather than one per process, so that worlds made
// one after the other (tools, tests) each get their own first instance.

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/refs.h"
#include "engine/core/world.h"

namespace nuko {

template <class T> class InstanciaViva : public eng::System {
public:
    explicit InstanciaViva(eng::World&) {}
    eng::Ref<T> viva;
};

// True when `self` is (now) the live instance of its class: its object is kept across scene
// loads. Otherwise its object is destroyed at the end of the frame and the result is false.
template <class T> bool quedarComoUnica(T& self) {
    eng::World& w = self.world();
    auto& registro = w.template system<InstanciaViva<T>>();
    if (registro.viva && registro.viva.get() != &self) {
        w.destroy(&self.object());
        return false;
    }
    registro.viva = &self;
    w.keepAcrossLoads(&self.object());
    return true;
}

// Whether a live instance of T exists in the world.
template <class T> bool hayInstanciaViva(eng::World& world) {
    auto* registro = world.template findSystem<InstanciaViva<T>>();
    return registro && registro->viva;
}

// True while `self` is the live instance (a copy that gave way is still around until the end
// of its frame).
template <class T> bool esLaUnica(const T& self) {
    auto* registro = self.world().template findSystem<InstanciaViva<T>>();
    return registro && registro->viva.get() == &self;
}

}  // namespace nuko
