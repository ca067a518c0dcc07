#pragma once
// The announcement of a picked-up weapon: the first time it is switched on it stops the game's
// clock for 1.4 s of real time while its picture slides back and forth (on real time), with the
// jet pack and its touches and the pause button off; then everything comes back and it switches
// itself off. Switched on again later in the same level it closes on the next frame.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/render_system.h"

namespace eng {
class ParticleEmitter;
}

namespace nuko {

class ControlNukoIphone;

// The announcement object, found by this name (switched off) when a pickup is not given one.
inline constexpr std::string_view kIntroArma = "IntroArma";

class ActivarIntroArma : public eng::Component {
public:
    eng::ObjectRef PosicionFinal;           // where the picture slides to
    eng::Ref<eng::Renderer> BotonPausa;     // the pause button's image ("Pause" when not given)
    double TiempoAnimacion = 0;             // real time at which the announcement ends
    eng::Ref<ControlNukoIphone> ScriptControl;
    bool Activo = false;
    eng::Ref<eng::ParticleEmitter> FuegoJetpack;  // "JetPackAnim"

    static constexpr double kDuracion = 1.4;
    static constexpr float kTiempoTween = 0.7f;

    void start() override;
    void update() override;

    ENG_FIELDS(ActivarIntroArma, PosicionFinal, BotonPausa, TiempoAnimacion, Activo)

private:
    void tween();
    void pausa(bool visible);
};

}  // namespace nuko
