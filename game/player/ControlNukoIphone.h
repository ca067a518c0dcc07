#pragma once
// Nuko on foot. He runs to the right on his own at `Velocidad`; touches on the left half of the
// screen fly the jet pack. The controller runs the level's opening fade and the countdown
// 3, 2, 1, Go (again after a revive, when it also wakes the level's boss), integrates his motion
// every frame through the character controller, switches his clips when the ground trigger
// reports ground, and turns contacts with spikes and enemy shots into lost hearts.
//
// Ground contact comes only from the ground trigger (CambiarGround); what the character
// controller reports on its moves is not used for that.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/particles.h"
#include "engine/render/sprite_renderer.h"
#include "game/shared/PlayerControl.h"

namespace eng {
class CharacterController;
class UiImage;
}

namespace nuko {

class AnimationManager;
class DibujadorCorazones;
class DisparoSelectivoIphone;

class ControlNukoIphone : public eng::Component, public PlayerControl {
public:
    float Velocidad = 15;             // run speed along his own x axis; 0 during the countdown
    float VelocidadAuxiliar = 0;      // the run speed at creation, restored at "Go"
    float Gravedad = 24;
    float VelocidadSalto = 10;        // current jet-pack climb speed
    float VelocidadSaltoMaximo = 30;  // cap applied at the start of every frame
    eng::Vec3 MoverDireccion{};       // this frame's velocity, world axes
    bool Started = false;
    bool ActivarTactil = true;        // jet-pack touches are read
    bool grounded = false;            // written only through CambiarGround
    bool Volando = false;             // the fly clip is on for this burst
    bool IsTormenta = false;
    bool IsBurbuja = false;
    bool FaseFinal = false;           // the level opens falling with the weapon out
    bool IsCountDown = false;
    // A panel the level opens with (the weapon shop) is in front: the opening countdown waits
    // until it goes.
    bool EsperaPanel = false;
    float PantallaDividida = 0;       // screen width / 2, whole pixels
    std::string TrajeNuko;

    eng::SpriteRef sprite3, sprite2, sprite1, spriteGo;
    std::vector<eng::ClipRef> SonidoCuentaAtras;  // 0: tick of 3, 2 and 1; 1: "Go"
    eng::ObjectRef ArmaNuko;                      // the weapon in his hand: its renderer shows or hides
    eng::Ref<eng::ParticleEmitter> AnimJetPack1;  // jet-pack flame
    eng::Ref<eng::ParticleEmitter> ParticulaSuelo;  // running dust
    // Hit animations: the renderers that flash when he is hurt by contact (his own sprite,
    // found at creation when the scene gives none, and the weapon's).
    eng::Ref<eng::SpriteRenderer> Anim, AnimArma;
    eng::ObjectRef TriggerSuelo;  // the ground trigger, switched on at "Go"
    eng::ObjectRef Prefab;        // weapon power-up panel, opened after the fade

    bool Fundido = true;
    float tparam = 0;
    float alpha = 0;

    // Found at creation.
    eng::Ref<eng::UiImage> TextoCuentaAtras;      // "CountDownText"
    eng::Ref<eng::UiImage> FundidoNegro;          // "FundidoNegro"
    eng::Ref<DibujadorCorazones> ScriptCorazones;  // on "DibujadorCorazones"
    eng::Ref<DisparoSelectivoIphone> ControlDisparo;  // the weapon controller on this object
    eng::Ref<AnimationManager> ScriptAnimacion;   // on this object
    eng::Ref<eng::CharacterController> controller;  // on this object

    void awake() override;
    void start() override;
    void update() override;
    void onControllerHit(const eng::ControllerHit& hit) override;

    void ComenzarCuentaAtras(bool Renacer);
    eng::Routine WaitToStart(bool Renacer);
    // The hurt blink of his sprite and his weapon.
    eng::Routine HitFlash();
    void ActivarBurbuja(bool ValorBurbuja);
    void CambiarGround(bool IsGround);

    // As the pause, the resume and the hearts switch him (PlayerControl).
    void setTouchControl(bool on) override { ActivarTactil = on; }
    void setControlEnabled(bool on) override { setEnabled(on); }
    bool controlEnabled() const override { return enabled(); }
    void restartCountdown(bool revive) override { ComenzarCuentaAtras(revive); }
    void stopMotion() override { MoverDireccion = {}; }

    // The jet-pack climb per second of holding, and what is kept of the climb on release.
    static constexpr float kEmpuje = 40;
    static constexpr float kFrenoSoltar = 0.2f;
    // A contact whose normal is steeper than this is ground above or below him; flatter is a wall.
    static constexpr float kNormalSuelo = 0.5f;

    ENG_FIELDS(ControlNukoIphone, Velocidad, Gravedad, VelocidadSalto, VelocidadSaltoMaximo, MoverDireccion, Started,
               ActivarTactil, grounded, Volando, IsTormenta, IsBurbuja, FaseFinal, IsCountDown, sprite3, sprite2,
               sprite1, spriteGo, SonidoCuentaAtras, ArmaNuko, AnimJetPack1, ParticulaSuelo, Anim, AnimArma,
               TriggerSuelo, Prefab, Fundido, tparam, alpha)

private:
    bool suitNormal() const;
    void showWeapon(bool on);
    void showCountdown(const eng::SpriteRef& s);
    void playSound(std::size_t index);
    void fade(float dt);
    void jetPack(float dt);
    void hurt();
    void wakeBoss();
    void setWeaponTouch(bool on);

    std::vector<eng::Color> restColors_;  // of Anim and AnimArma while they flash
};

}  // namespace nuko
