#pragma once
// Nuko's ship in a flight stage. It flies to the right on its own once the countdown is over; a
// finger (or key) on the left half of the screen climbs it, on the right half dives it, none
// flies it level. Steering tilts it and adds a little speed. It opens with the fade from black
// and, on a stage that is not a boss stage, the stage's title before the 3-2-1-Go countdown;
// at "Go" the pause button, the fuel drain, the running score and the music come on. Floor and
// ceiling push it back into the band it flies in.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/animated_sprite.h"
#include "game/shared/PlayerControl.h"

namespace eng {
class UiImage;
}

namespace nuko {

class BarraNave;

// Climbing, diving or flying level.
enum class Posicion { Arriba, Abajo, Centro };
ENG_ENUM(Posicion, std::string_view("Arriba"), std::string_view("Abajo"), std::string_view("Centro"))

class ControlNave : public eng::Component, public PlayerControl {
public:
    float Velocidad = 8;           // forward speed; 0 until "Go"
    float VelocidadAuxiliar = 0;   // the scene's speed, kept while the countdown holds the ship
    bool Started = false;
    bool IsBoss = false;           // a boss stage: no title before the countdown
    Posicion PosicionNave = Posicion::Centro;
    float ValorY = 0;              // vertical speed while climbing or diving

    eng::ObjectRef SpriteBonus;    // the stage title, shown before the countdown
    eng::SpriteRef sprite3, sprite2, sprite1, spriteGo;
    std::vector<eng::ClipRef> SonidoCuentaAtras;  // 0: the tick of each number; 1: "Go"
    bool IsCountDown = false;
    eng::Ref<eng::AnimatedSprite> AnimNave;       // the ship's clips: "Vuelo", and "Golpe" on a hit
    eng::ObjectRef ScriptScore;                   // the running score (FlightScore)

    bool Fundido = true;
    float tparam = 0;
    float alpha = 0;

    // Found at creation.
    eng::Ref<eng::UiImage> TextoCuentaAtras;  // "CountDownText"
    eng::Ref<BarraNave> ScriptBarra;          // on "SliderFuel"
    eng::Ref<eng::UiImage> FundidoNegro;      // "FundidoNegro"

    static constexpr float kExtraGiro = 5.3f;   // the speed steering adds
    static constexpr float kSubida = 14;        // climb and dive speed
    static constexpr float kInclinacion = 25;   // degrees of tilt while steering
    static constexpr float kTiempoGiro = 0.2f;  // to the tilt
    static constexpr float kTiempoNivel = 0.3f; // back to level
    static constexpr double kAntesDeContar = 0.6, kTitulo = 1.8;

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onCollisionEnter(const eng::Collision& c) override;
    void onCollisionStay(const eng::Collision& c) override;
    void onCollisionExit(const eng::Collision& c) override;

    void AnimarColision();
    // Stops the ship for good (the results): from then on no ring boost or speed pickup moves it.
    void CancelarVelocidad() {
        Velocidad = 0;
        detenida_ = true;
    }
    bool detenida() const { return detenida_; }
    // The speed a ring's boost or the speed pickup gives; none once the results stopped the ship.
    void tomarVelocidad(float v) {
        if (!detenida_) Velocidad = v;
    }
    void ComenzarCuentaAtras();
    eng::Routine WaitToStart();
    eng::Routine Golpe();
    // Reads the touches of this frame: the tilt and the climb or dive.
    void ControlarVuelo();

    // As the pause, the resume and the interlude's death switch the ship (PlayerControl).
    void setTouchControl(bool on) override { tactil_ = on; }
    void setControlEnabled(bool on) override { setEnabled(on); }
    bool controlEnabled() const override { return enabled(); }
    void restartCountdown(bool) override { ComenzarCuentaAtras(); }
    void stopMotion() override;
    bool touchControl() const { return tactil_; }

    ENG_FIELDS(ControlNave, Velocidad, Started, IsBoss, PosicionNave, ValorY, SpriteBonus, sprite3, sprite2, sprite1,
               spriteGo, SonidoCuentaAtras, IsCountDown, AnimNave, ScriptScore, Fundido, tparam, alpha)

private:
    void showCountdown(const eng::SpriteRef& s);
    void playSound(std::size_t index);
    void tilt(float degrees, float seconds);

    bool tactil_ = true;
    bool detenida_ = false;
};

}  // namespace nuko
