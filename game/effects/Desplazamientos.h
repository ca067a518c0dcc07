#pragma once
// Movers at a steady pace: every frame they move by a velocity and turn by a rate, times the
// frame's game time, in world axes. The family shares MovimientoConstante; each member says
// only what its velocity and turn are, and when it is on.

#include "engine/core/math.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "game/effects/EfectoVisible.h"

namespace nuko {

class MovimientoConstante : public EfectoVisible {
public:
    void update() override;

protected:
    using EfectoVisible::EfectoVisible;
    // Units a second, world axes.
    virtual eng::Vec3 velocidad() const { return {}; }
    // Degrees a second about z.
    virtual float giro() const { return 0; }
};

// Drifts right at Velocidad (a cloud, something carried along with the camera). Gone when it
// leaves the screen.
class TranslateCamara : public MovimientoConstante {
public:
    float Velocidad = 0;
    TranslateCamara() : MovimientoConstante({.destruirAlSalir = true}) {}
    ENG_FIELDS(TranslateCamara, Velocidad)

protected:
    eng::Vec3 velocidad() const override { return {Velocidad, 0, 0}; }
};

// Moves by (Velocidad, Altura) a second, for ever.
class TranslateSprite : public MovimientoConstante {
public:
    float Velocidad = 0;
    float Altura = 0;
    TranslateSprite() : MovimientoConstante(Reglas{}) {}
    ENG_FIELDS(TranslateSprite, Velocidad, Altura)

protected:
    eng::Vec3 velocidad() const override { return {Velocidad, Altura, 0}; }
};

// A rolling thing: Delay seconds after it comes into view (the wait starts again if it leaves
// and comes back first) it starts to move along x at Speed and turn by Grados a second, and
// keeps on. On only while seen.
class TranslateRotate : public MovimientoConstante {
public:
    float Speed = 0;
    float Grados = -70;
    float Delay = 0;
    bool Rodando = false;  // the wait after it first came into view is over

    TranslateRotate() : MovimientoConstante({.encenderAlVerse = true}) {}
    eng::Routine Esperar();

    ENG_FIELDS(TranslateRotate, Speed, Grados, Delay, Rodando)

protected:
    void alVerse() override;
    eng::Vec3 velocidad() const override { return {Rodando ? Speed : 0.f, 0, 0}; }
    float giro() const override { return Rodando ? Grados : 0.f; }
};

// Turns about z for ever: 30 x VelocidadRotacion degrees a second, positive when Reloj, else
// negative (9 a second by default).
class rotar : public MovimientoConstante {
public:
    float VelocidadRotacion = 0.3f;
    bool Reloj = true;
    static constexpr float kGradosPorUnidad = 30;
    rotar() : MovimientoConstante(Reglas{}) {}
    ENG_FIELDS(rotar, VelocidadRotacion, Reloj)

protected:
    float giro() const override { return kGradosPorUnidad * VelocidadRotacion * (Reloj ? 1.f : -1.f); }
};

// When it comes into view, its rigid body takes the velocity (Velocidad, 0). Gone when it leaves
// the screen.
class TranslateIzquierda : public EfectoVisible {
public:
    float Velocidad = 0;
    TranslateIzquierda() : EfectoVisible({.destruirAlSalir = true}) {}
    ENG_FIELDS(TranslateIzquierda, Velocidad)

protected:
    void alVerse() override;
};

}  // namespace nuko
