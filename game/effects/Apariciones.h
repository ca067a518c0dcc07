#pragma once
// Appearing, disappearing and staying: small behaviours that show, hide, play, destroy or keep
// their object.

#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "game/effects/EfectoVisible.h"

namespace nuko {

// On while seen, nothing else (for a prop whose other behaviours should rest off screen).
class ActivarVisible : public EfectoVisible {
public:
    ActivarVisible() : EfectoVisible({.encenderAlVerse = true}) {}
    ENG_NO_FIELDS(ActivarVisible)
};

// Plays the particle emitter of its object when the object comes into view (unless it is
// playing) and stops it when the object leaves.
class ActivarVisible1 : public EfectoVisible {
public:
    ActivarVisible1() : EfectoVisible(Reglas{}) {}
    ENG_NO_FIELDS(ActivarVisible1)

protected:
    void alVerse() override;
    void alOcultarse() override;
};

// When it starts, hides what draws its object, shows it tiempoRetardo whole seconds later and,
// when autoDestroy, hides it again tiempoDestroy seconds after that.
class DelayActive : public eng::Component {
public:
    int tiempoRetardo = 0;
    bool autoDestroy = false;
    float tiempoDestroy = 1;

    void start() override;
    eng::Routine Aparecer();

    ENG_FIELDS(DelayActive, tiempoRetardo, autoDestroy, tiempoDestroy)
};

// Shows what draws its object TimeDelay seconds after it starts (the scene gives it hidden).
class DelayRender : public eng::Component {
public:
    float TimeDelay = 10;

    void start() override;

    ENG_FIELDS(DelayRender, TimeDelay)
};

// On a button: a tap (or the button pressed by key or pad) destroys ObjetoDestruir.
class DestroyObjectOnClick : public eng::Component {
public:
    eng::ObjectRef ObjetoDestruir;

    void onTapped() override;

    ENG_FIELDS(DestroyObjectOnClick, ObjetoDestruir)
};

// When it starts, its object (taken out of its parent first) survives scene loads.
class DontDestroyOnLoadScript : public eng::Component {
public:
    void start() override;
    ENG_NO_FIELDS(DontDestroyOnLoadScript)
};

}  // namespace nuko
