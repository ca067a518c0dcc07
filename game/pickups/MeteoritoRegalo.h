#pragma once
// The gift meteor at the end of the on-foot levels. It bobs in front of Nuko, who waits in his
// bubble, and changes its face every 0.3 s with a tick; the face it shows when his shot hits it
// is the prize: the level's crown, 2000 or 5000 points, or a visitor (counted in "BitFinal",
// at most 5). One prize per meteor. Then the controls are taken, the closing music plays and
// Nuko walks on into the results; on a boss level the next planet opens and the meteor itself
// starts the results.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/sprite_renderer.h"
#include "game/core/ManejadorNiveles.h"

namespace eng {
class Collider;
}

namespace nuko {

class ControlNukoIphone;
class Estadisticas;
class TriggerSuelo;

class MeteoritoRegalo : public eng::Component {
public:
    // The faces and what each one gives.
    enum Cara { CaraCorona = 0, Cara2000 = 1, Cara5000 = 2, CaraVisitante = 3 };
    static constexpr int kCaras = 4;
    // The sounds: [0] crown won, [1] the tick of a face change, [2] the hit, [3] the visitor's.
    enum Sonido { SonidoCorona = 0, SonidoTick = 1, SonidoGolpe = 2, SonidoVisitante = 3 };

    std::vector<eng::SpriteRef> SpritesRegalo;  // one per face, in the order of Cara
    std::vector<eng::ClipRef> SonidosRegalo;    // in the order of Sonido
    eng::Ref<eng::SpriteRenderer> SpriteActual;  // its own sprite; found when not set
    int i = 0;                                   // the next face to show
    bool Golpe = false;                          // the prize has been given

    int NivelGuardarDatos = 0;  // level slot: the crown's entry in "DatosCorona"
    int NivelPlaneta = 0;       // planet slot opened after a boss level
    bool IsBoss = false;
    bool IsWorld4 = false;

    eng::TemplateRef Piruleta;   // the lollipop that comes out with the crown
    eng::TemplateRef Visitante;  // the visitor
    eng::TemplateRef Particulas;
    eng::ClipRef MusicaFinal;
    eng::ObjectRef FuegoJetPack;  // the jet-pack flame; found by name when not set

    // Found when it starts.
    eng::Ref<Estadisticas> ScriptEstadisticas;     // on "FinEscena"
    eng::Ref<ControlNukoIphone> ScriptControlNuko;  // on the object tagged "Player"
    eng::Ref<TriggerSuelo> ScriptSuelo;             // Nuko's ground trigger
    eng::Ref<ManejadorNiveles> Niveles;             // on "ManejadorNiveles" when not set

    static constexpr double kCambio = 0.3;          // seconds a face shows
    static constexpr float kAltura = 5;             // the bob goes up to this height...
    static constexpr float kTiempoBote = 3;         // ...and back, in this many seconds each way
    static constexpr int kPuntos2000 = 2000, kPuntos5000 = 5000;
    static constexpr double kEsperaVisitante = 0.1;  // before the visitor's sound
    static constexpr double kEsperaMusica = 0.3;
    static constexpr double kVidaParticulas = 1;
    static constexpr double kVidaExplosion = 0.3;
    static constexpr double kVidaBrillo = 1;        // the sparkle of "ReviveAnimation"
    static constexpr double kEsperaResultados = 3;  // boss level: the results start after this

    void awake() override;
    void start() override;
    void onBecameVisible() override;
    void onBecameInvisible() override;
    void onTriggerEnter(eng::Collider& other) override;

    // The face shown now.
    int caraActual() const { return cara_; }
    // Shows the next face, with a tick while on screen (every kCambio seconds from the start).
    void CambiarCara();
    // The prize of face `cara`, given once.
    void DarPremio(int cara);

    eng::Routine SonidoVisitanteRutina();
    eng::Routine CambiarMusica();
    eng::Routine FinalBoss();

    ENG_FIELDS(MeteoritoRegalo, SpritesRegalo, SonidosRegalo, SpriteActual, i, Golpe, NivelGuardarDatos, NivelPlaneta,
               IsBoss, IsWorld4, Piruleta, Visitante, Particulas, MusicaFinal, FuegoJetPack, Niveles)

private:
    void mostrar(int cara);
    void findParts();
    void sonar(int sonido);
    void cerrar();
    void ocultar();
    void pararCamara();

    int cara_ = 0;
    bool tocado_ = false;
};

}  // namespace nuko
