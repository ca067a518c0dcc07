#pragma once
// What many effects do about being seen. Those that are "on while seen" are enabled when a
// camera starts to see their object and disabled when it stops (their frame hooks cost nothing
// off screen; whether they start on is the scene's `enabled`); those that are "gone off screen"
// destroy their object when it leaves every camera's view. A derived class says which in its
// constructor and adds its own steps in alVerse / alOcultarse, which run after the switch.

#include "engine/core/component.h"

namespace nuko {

class EfectoVisible : public eng::Component {
public:
    void onBecameVisible() final;
    void onBecameInvisible() final;

protected:
    struct Reglas {
        bool encenderAlVerse = false;   // enabled while seen, disabled when not
        bool destruirAlSalir = false;   // its object is destroyed when it leaves the screen
    };
    explicit EfectoVisible(Reglas reglas) : reglas_(reglas) {}

    virtual void alVerse() {}
    virtual void alOcultarse() {}

private:
    Reglas reglas_;
};

}  // namespace nuko
