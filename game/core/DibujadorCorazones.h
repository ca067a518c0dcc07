#pragma once
// Nuko's three hearts: the one place where damage, healing, death and revival happen in an
// on-foot level. Enemies, shots, hazards, bosses and the level timer call it; it draws the
// hearts, keeps a short invulnerability window after each change, runs the death sequence
// (slow motion, death effect, the results panel in its revive mode, muffled sound) and, once
// the player pays, brings Nuko back with one heart after a blast that clears the screen.

#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/render_system.h"
#include "game/shared/BossRole.h"

namespace eng {
class AudioHighPassFilter;
class ParticleEmitter;
}

namespace nuko {

class Estadisticas;
class EstadisticasFinal;
class PlayerControl;

// Which boss to freeze when Nuko dies (the player controller wakes it after the countdown).
ENG_ENUM(BossComportamientoEnum, std::string_view("none"), std::string_view("Boss1"), std::string_view("Boss2"),
         std::string_view("Boss3"), std::string_view("Boss4"), std::string_view("Boss5"))

class DibujadorCorazones : public eng::Component {
public:
    // The three heart slots: [0] the full-heart image, [1] the empty one.
    std::vector<eng::Ref<eng::Renderer>> Corazon1, Corazon2, Corazon3;
    int Indice = 0;         // hearts lost in this life: 0 (three hearts) to 3 (none)
    bool HitNuko = true;    // a hit may land (false inside the invulnerability window)
    bool SignoCorazon = false;  // direction of the last change that passed the gate (true = loss)
    eng::ClipRef HitSound, LifeSound, DieSound;
    eng::TemplateRef PrefabMorir;  // death effect, made where Nuko dies
    eng::ObjectRef CamaraEstadisticas;  // results camera: off whenever this controller is enabled
    eng::ObjectRef ObjetosResucitar, ObjetosPausa, ObjetosFin;  // groups of the results panel
    bool IsBoss = false;
    BossComportamientoEnum BossComportamiento = BossComportamientoEnum::none;
    bool IsFinal = false;   // the level uses the final results panel
    bool IsWorld4 = false;  // the level shows no results panel
    int SueloMundo4 = 0;    // kill zone of the last world's final phase: 2 top, 1 bottom, 0 neither
    // A revived Nuko is not hurt through the countdown and kGraciaRevivir seconds after "Go"
    // (he blinks meanwhile): a fair start even with one heart and enemies coming.
    bool Protegido = false;

    // Found when created.
    eng::ObjectRef Nuko;                                   // tagged "Player"
    eng::Ref<eng::Component> ScriptControlNuko;            // Nuko's player controller (PlayerControl)
    eng::Ref<eng::ParticleEmitter> JetPackAnimObj;         // "JetPackAnim"
    eng::ObjectRef ComplementoArma;                        // "SpriteComplArma"
    eng::Ref<eng::AudioHighPassFilter> ScriptAudioHigh;    // on "CamaraNuko"
    // Found on "FinEscena" at death.
    eng::Ref<Estadisticas> ScriptEstadisticas;
    eng::Ref<EstadisticasFinal> ScriptEstadisticasFinal;

    void awake() override;
    void onEnable() override;

    // Damage (Signo true) and the heart a revive gives back (false); ignored inside the window.
    void QuitarCorazon(bool Signo);
    // One heart back, whatever the window (the heart pickup).
    void LlenarCorazon();
    // Applies one change at once.
    void ActivarQuitarCorazon(bool signo);
    // Kills Nuko at once, whatever his hearts.
    void Dead();
    // The death panel, 0.7 s of game time after Dead().
    void DestruirNuko();
    // Brings Nuko back (the revive button, once paid).
    void Revive();

    eng::Routine AnimarHit(bool Signo);
    eng::Routine Delay();
    eng::Routine DelayRevive();
    eng::Routine Gracia();

    static constexpr double kVentanaHit = 1.37;  // seconds of game time
    static constexpr double kGraciaRevivir = 3;  // seconds after the revive's "Go"
    static constexpr double kParpadeo = 0.1;     // his blink while protected, on and off

    ENG_FIELDS(DibujadorCorazones, Corazon1, Corazon2, Corazon3, Indice, HitNuko, SignoCorazon, HitSound, LifeSound,
               DieSound, PrefabMorir, CamaraEstadisticas, ObjetosResucitar, ObjetosPausa, ObjetosFin, IsBoss,
               BossComportamiento, IsFinal, IsWorld4, SueloMundo4, Protegido)

private:
    eng::Object* nukoObject();
    PlayerControl* controlNuko();
    // Shows `llenos` full hearts from the left and empty ones after them.
    void mostrarCorazones(int llenos);
    void congelarBoss();
};

}  // namespace nuko
