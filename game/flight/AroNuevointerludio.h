#pragma once
// A ring of a flight stage. The ship flying through it counts a star in the save store, shows
// the award of the ring's star, lights the ring, marks the ring's number on the stage's results,
// refills a little fuel and gives a burst of speed: 0.5 s up to `VelocidadNaveFinal`, then 2.5 s
// down to 30, with the fuel bar immune, the ring's colours cycling and the camera shaking all
// along. Passed again, it runs the whole sequence again.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/sprite_renderer.h"

namespace eng {
class UiSlider;
}

namespace nuko {

class BarraNave;
class ControlNave;
class RandomizeColorSprite;
class ShakeCamera;

class AroNuevointerludio : public eng::Component {
public:
    int NumeroEstrella = 1;  // 1 to 3
    eng::Ref<eng::SpriteRenderer> AroIzquierda, AroDerecha, AroIzquierdaL, AroDerechaL;  // unlit, lit halves
    eng::Ref<eng::SpriteRenderer> Aura;
    eng::ObjectRef DestelloTrail;   // the ship's trail, shown through the boost
    eng::TemplateRef DestelloAro;   // the sparkle burst at the ring
    eng::ClipRef ClipAro;
    eng::Ref<ControlNave> ScriptNave;  // the ship ("Player") when unset
    float VelocidadNave = 0;
    float VelocidadNaveFinal = 50;
    bool ComienzaAro = false;  // the boost
    bool TerminaAro = false;   // the cool-down
    float tparam = 0;
    float ValorAlfa = 0;
    eng::Ref<eng::UiSlider> sliderFuel;  // found on "SliderFuel"
    eng::Ref<BarraNave> ScriptBarra;     // found on "SliderFuel"
    eng::Ref<RandomizeColorSprite> ScriptColor;
    eng::Ref<ShakeCamera> ScriptShake;

    static constexpr float kRelleno = 0.1f;
    static constexpr float kSubidaBoost = 2;     // tparam per second up to the top speed
    static constexpr float kBajadaBoost = 0.4f;  // and back down
    static constexpr float kVelocidadTras = 30;

    void awake() override;
    void start() override;
    void update() override;
    void onTriggerEnter(eng::Collider& other) override;

    ENG_FIELDS(AroNuevointerludio, NumeroEstrella, AroIzquierda, AroDerecha, AroIzquierdaL, AroDerechaL, Aura,
               DestelloTrail, DestelloAro, ClipAro, ScriptNave, VelocidadNave, VelocidadNaveFinal, ComienzaAro,
               TerminaAro, tparam, ValorAlfa, ScriptColor, ScriptShake)

private:
    void pasar();
    void terminar();
    void setAura(float a);

    bool sujetando_ = false;  // holds the fuel bar immune
};

}  // namespace nuko
