#pragma once
// The enemies that follow a height curve instead of steering by velocity (they hop, spring up or
// hover while creeping left), the chain that follows a head, and the flyer that holds a height.
//
// The height-curve enemies (BerpTween, BoteTween, BoteNormal, HermiteTween) evaluate their curve
// in closed form every frame from `tparam`, which runs with time, and then put the enemy at
// (x + Velocidad, ValorY, 0): the horizontal step is per frame and the depth is 0. They sleep
// until they are first seen.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace nuko {

// The easing curves: start s, end e, parameter v. The first two clamp their weight to 0..1.
float smoothstepEase(float s, float e, float v);  // weight v^2 (3 - 2v)
float sineEase(float s, float e, float v);        // weight sin(v pi / 2): up over 0..1, down over 1..2
// Overshoots e, swings back and settles on e at v = 1; v is clamped, the weight is not.
float springEase(float s, float e, float v);
float springWeight(float v);

// What the height-curve movers share: the curve's parameter, its start and top heights, the
// sideways drift and the timings of the rows.
class CurvaAltura : public eng::Component {
public:
    float tparam = 0;
    float ValorYAux = 0, ValorYMax = 0, ValorY = 0;
    float Velocidad = -0.01f;
    float TiempoEspera = 0.5f;
    float TiempoAnimacion = 0.8f;
    bool Started = false;

protected:
    // The curve starts at the object's height now and tops out `subida` above it.
    void medir(float subida);
};

// The springing enemy: once seen it springs up by Altura in 2/3 s, overshooting and settling,
// then stays and fires three aimed shots.
class BerpTween : public CurvaAltura {
public:
    float Altura = 0;
    eng::ObjectRef Nuko;
    eng::TemplateRef Proyectile;
    float ProyectileVelocity = 0;
    eng::ClipRef AudioDisparo, ClipStart;

    static constexpr float kRapidez = 1.5f;  // tparam per second
    static constexpr double kEntreDisparos = 0.5, kVidaTrasUltimo = 1;
    static constexpr int kDisparos = 3;

    void awake() override { setEnabled(false); }
    void update() override;
    void onBecameVisible() override;

    // Three shots 0.5 s apart, all removed 1 s after the last.
    eng::Routine Disparo();
    // The same, started at once (animation events call it).
    void Disparar();

    ENG_FIELDS(BerpTween, tparam, Altura, ValorYAux, ValorYMax, ValorY, Velocidad, TiempoEspera, TiempoAnimacion,
               Started, Nuko, Proyectile, ProyectileVelocity, AudioDisparo, ClipStart)
};

// The hopping enemy: three hops of 2 x Altura[0], [1], [2], 1 s apart, firing once at each top,
// then it stays on the ground.
class BoteTween : public CurvaAltura {
public:
    std::vector<float> Altura;
    int IndiceAltura = 0;
    bool Disparo = false;  // fired at this hop's top
    bool IsPause = false;
    eng::ObjectRef Nuko;
    eng::TemplateRef Proyectile;
    float ProyectileVelocity = 0;
    eng::ObjectRef AnimacionSprite;  // the object whose sprite animation plays; its own when unset
    eng::ClipRef AudioDisparo, ClipStart;

    static constexpr double kVidaDisparo = 2, kDescanso = 1;

    void awake() override;
    void update() override;
    void onBecameVisible() override;
    void onBecameInvisible() override;

    eng::Routine Delay();
    eng::Routine DelaySalto();

    // The height entry i; 0 (reported once) when the list is too short.
    float altura(int i);

    ENG_FIELDS(BoteTween, tparam, Altura, IndiceAltura, ValorYAux, ValorYMax, ValorY, Velocidad, TiempoEspera,
               TiempoAnimacion, Started, Disparo, IsPause, Nuko, Proyectile, ProyectileVelocity, AnimacionSprite,
               AudioDisparo, ClipStart)

private:
    void disparar();
    bool avisado_ = false;
};

// A plain bouncer: up to twice Altura and down again, endlessly, while on screen.
class BoteNormal : public CurvaAltura {
public:
    float Altura = 0;

    void awake() override { setEnabled(false); }
    void update() override;
    void onBecameVisible() override;
    void onBecameInvisible() override { setEnabled(false); }

    ENG_FIELDS(BoteNormal, tparam, Altura, ValorYAux, ValorYMax, ValorY, Velocidad, TiempoEspera, TiempoAnimacion,
               Started)
};

// A hovering enemy or meteor: rises by twice Altura, sinks back and rests, over and over. It
// stands still while paused (IsPause), frozen by the revive blast (IsRevivir) or at time scale 0.
class HermiteTween : public CurvaAltura {
public:
    float Altura = 0;
    bool IsPause = false;
    bool IsRevivir = false;

    static constexpr float kEsperaExtra = 0.1f;  // added to the wait each time it is seen

    void awake() override;
    void update() override;
    void onBecameVisible() override;
    void onBecameInvisible() override { setEnabled(false); }

    eng::Routine Delay();

    ENG_FIELDS(HermiteTween, tparam, Altura, ValorYAux, ValorYMax, ValorY, Velocidad, TiempoEspera, TiempoAnimacion,
               Started, IsPause, IsRevivir)
};

// A chain that follows its head: each segment walks towards its own breadcrumb of the head's
// trail, exactly as far as the head moved this frame.
class MoveToLeader : public eng::Component {
public:
    eng::ObjectRef head;
    std::vector<eng::ObjectRef> segments;
    std::vector<eng::Vec3> breadcrumbs;
    eng::Vec3 prevHeadPosition{};
    float headDisplacement = 0;
    float segmentSpacing = 0;

    static constexpr float kCerca2 = 0.01f;  // squared distance at which a segment stops

    void start() override;
    void update() override;

    ENG_FIELDS(MoveToLeader, head, segments, breadcrumbs, prevHeadPosition, headDisplacement, segmentSpacing)

private:
    bool avisado_ = false;
};

// A flyer that goes right at 15 units a second and closes on the height NuevoY; it holds its
// height for 0.5 s while it fires.
class PerseguirBlanco : public eng::Component {
public:
    bool Disparo = false;
    float NuevoY = 0;
    float DistanciaY = 0;

    static constexpr float kVelocidadX = 15;
    static constexpr double kDuracionDisparo = 0.5;

    void start() override;
    void update() override;

    void ActivarDisparo();
    void NuevaPosicion(float ValorY);
    eng::Routine FinDisparo();

    ENG_FIELDS(PerseguirBlanco, Disparo, NuevoY, DistanciaY)

private:
    bool avisado_ = false;
};

// A zigzagging worm: still until ActivarGusano, then it goes along its own x axis while its
// height runs a triangle wave between -6 and -6 + zigZagDistance.
class MoverGusano : public eng::Component {
public:
    float movementSpeed = 3;
    float zigZagSpeed = 2;
    float zigZagDistance = 2;
    float _startYposition = 0;
    bool Started = false;
    eng::ObjectRef Gusano;  // the worm's object, destroyed when it leaves the screen

    static constexpr float kAlturaBase = -6;

    void update() override;
    void onBecameInvisible() override;
    void ActivarGusano();

    ENG_FIELDS(MoverGusano, movementSpeed, zigZagSpeed, zigZagDistance, _startYposition, Started, Gusano)
};

// A triangle wave: t folded into 0..length and back.
float pingPong(float t, float length);

// The size pulse of a worm's tail segment: the first one grows by (ValorX, ValorY) and shrinks
// back over ValorTime seconds, forever.
class TamanyoColaGusano : public eng::Component {
public:
    float ValorX = 0.6f, ValorY = 0.6f, ValorTime = 1;
    bool IsFirst = false;

    void start() override;
    void onBecameInvisible() override { setEnabled(false); }
    void ActivarTweenTamanyo();

    ENG_FIELDS(TamanyoColaGusano, ValorX, ValorY, ValorTime, IsFirst)
};

// The same size pulse, started each time it comes on screen.
class TamanyoMoco : public eng::Component {
public:
    float ValorX = 0.6f, ValorY = 0.6f, ValorTime = 1;

    void onBecameVisible() override;
    void onBecameInvisible() override { setEnabled(false); }

    ENG_FIELDS(TamanyoMoco, ValorX, ValorY, ValorTime)
};

}  // namespace nuko
