#pragma once
// The brows and the eyes of a boss's face fading in: once started (by an animation event, a
// scene callback, or by itself for the fourth pair of eyes) each waits, then goes from clear to
// opaque in 2 s; the brows drift up meanwhile. `CambiarAlphaCejas` (brows) and
// `CambiarAlphaOjos` (eyes) differ only in their wait and in when they take their sprite.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/sprite_renderer.h"

namespace nuko {

class CambiarAlphaCara : public eng::Component {
public:
    bool Enabled = false;
    bool Started = false;
    float tparam = 0;
    float Alpha = 0;
    float Arriba = 0;    // upward drift while it fades (0.1 units a second per unit)
    bool IsOjos = false;
    eng::Ref<eng::SpriteRenderer> Sprite;

    static constexpr float kRitmo = 0.5f;     // of the fade, per second
    static constexpr float kDeriva = 0.1f;

    void update() override;
    void ActivarCejas();
    eng::Routine RutinaCejas();

protected:
    virtual double espera() const = 0;
    // What the fade takes hold of when it begins (the brows look for their sprite then).
    virtual void alEmpezar() {}
};

class CambiarAlphaCejas : public CambiarAlphaCara {
public:
    bool IsOjos4 = false;     // starts by itself when created
    float TiempoEspera = 2;   // the wait of eyes and of the fourth pair

    void awake() override;
    ENG_FIELDS(CambiarAlphaCejas, Enabled, Started, tparam, Alpha, Arriba, IsOjos, IsOjos4, TiempoEspera)

protected:
    double espera() const override;
    void alEmpezar() override;
};

class CambiarAlphaOjos : public CambiarAlphaCara {
public:
    void awake() override;
    ENG_FIELDS(CambiarAlphaOjos, Enabled, Started, tparam, Alpha, Arriba, IsOjos)

protected:
    double espera() const override;
};

}  // namespace nuko
