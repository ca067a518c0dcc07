#pragma once
// The hearts of a flight stage, where the ship has none: a laser ends the run at once. An
// ordinary death stops the ship and, 0.7 s later, opens the stage's results panel in its death
// view with the game stopped and silent. In the final interlude the laser is the way out: the
// death opens the planet `NivelPlaneta` first (so quitting during the flash keeps it), flashes
// the red light, waits and fades to black into build index `EscenaACargar` (the one after it
// once the player has watched the intro "IntroBoss03_03").
//
// Scene objects: the ship (`ScriptControlNave`, else the object tagged "Player"; reached through
// its player controller), the panel's camera and death group, the red light and the black
// cover; found when created: the high-pass filter and the listener of "CamaraNuko".

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace eng {
class AudioHighPassFilter;
class AudioListener;
class SpriteRenderer;
class UiImage;
}  // namespace eng

namespace nuko {

class EstadisticaBonus;
class PlayerControl;

class DibujadorCorazonesInterlude : public eng::Component {
public:
    eng::ClipRef DieSound;
    eng::TemplateRef PrefabMorir;       // death effect, made where the ship dies
    eng::ObjectRef ScriptControlNave;   // the ship
    eng::ObjectRef CamaraEstadisticas;  // the results panel
    eng::ObjectRef ObjetosMorir;        // the panel's death group
    eng::Ref<eng::SpriteRenderer> LuzRojaSprite;  // full-screen red light
    eng::Ref<eng::UiImage> FundidoNegroSprite;    // full-screen black cover
    bool LuzRoja = false;               // the red flash runs
    bool FundidoNegro = false;          // the black fade runs
    float tparam = 0, Alpha = 0, alpha = 0;
    int EscenaACargar = 20;             // loaded after the final death
    int NivelPlaneta = 0;               // opened by the final death

    // Found when created, on "CamaraNuko".
    eng::Ref<eng::AudioHighPassFilter> ScriptAudioHigh;
    eng::Ref<eng::AudioListener> AudioCamara;
    // Found on "FinEscena" when the panel opens.
    eng::Ref<EstadisticaBonus> ScriptEstadisticas;

    static constexpr double kEsperaMuerte = 0.7;  // game seconds from the death to the panel
    static constexpr double kEsperaFundido = 1.5; // after the red flash, before the black fade
    static constexpr float kVelocidadFundido = 2; // the flash and the fade take 0.5 s each

    void awake() override;
    void update() override;

    // The ship entered a laser; `IsFinal` for the final interlude's way out.
    void Dead(bool IsFinal);
    // The death panel (0.7 s after an ordinary death).
    void DestruirNuko();
    eng::Routine Delay();
    eng::Routine DelayFinal();
    eng::Routine CargarEscena();

    ENG_FIELDS(DibujadorCorazonesInterlude, DieSound, PrefabMorir, ScriptControlNave, CamaraEstadisticas, ObjetosMorir,
               LuzRojaSprite, FundidoNegroSprite, LuzRoja, FundidoNegro, tparam, Alpha, alpha, EscenaACargar, NivelPlaneta)

private:
    eng::Object* nave();
    PlayerControl* controlNave();
    bool muerto_ = false;  // one death a run, though the ship touch two lasers at once
};

}  // namespace nuko
