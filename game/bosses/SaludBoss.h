#pragma once
// A boss's health, written once for every boss: each hit its fight hands over
// (ControlarSaludBoss), the boss's own phase checks, the defeat, the slow motion that ramps
// back to full speed and the hand-over to the level's end (DestruirBoss: Nuko stopped in his
// bubble, the bubble spawned where the boss was, the boss gone).
//
// A boss's handler derives from SaludBoss and says only what differs: its phase checks
// (fases), the order of its defeat (derrota, made of the steps below), its reward, whether the
// defeat is guarded to run once and where its bubble comes.

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "game/core/Cronometro.h"
#include "game/core/ManejadorNiveles.h"
#include "game/player/TriggerSuelo.h"

namespace nuko {

class SaludBoss : public eng::Component {
public:
    int SaludMaxima = 300;
    int SaludActual = 300;
    int ContadorSalud = 0;            // hits taken (since the last shield, for the bosses that shield)
    eng::ClipRef ImpactoBoss;         // every hit
    eng::ClipRef SonidoExplosionBoss;  // the defeat
    bool Golpe = false;               // the defeat has run
    bool Activo = false;              // the defeat's reward has been paid
    bool ActivarTimeScale = false;    // the slow motion ramps back up
    float tparam = 0;
    eng::TemplateRef Burbuja;          // spawned at the hand-over
    eng::ObjectRef LuzAmarilla;        // the yellow light near the end
    eng::Ref<TriggerSuelo> ScriptSuelo;  // Nuko's ground trigger; found when not set
    eng::ObjectRef Nuko;                 // tagged "Player"; found when not set
    eng::Ref<ManejadorNiveles> Niveles;  // on "ManejadorNiveles"; found when not set
    eng::Ref<Cronometro> ScriptCronometro;  // on "Crono"; found when needed and not set

    static constexpr int kPremioDerrota = 5000;
    static constexpr int kDanyoLimpiar = 200;     // to every enemy on the field at the defeat
    static constexpr double kEsperaPremio = 1;
    static constexpr double kDestruirBoss = 0.3;  // after the hand-over

    void awake() override;
    void update() override;

    // One hit: counted with its sound, the health lowered (never above the most, which is at
    // least 1), the boss's phase checks, and at 0 the defeat.
    void ControlarSaludBoss(int QuitarSalud);
    // The hand-over to the level's end.
    void DestruirBoss();
    // The defeat's reward, paid once however often the defeat runs: 5000 points, then a second.
    eng::Routine MoverTexto();

protected:
    // The boss's own checks after the health went from `saludAntes` to SaludActual.
    virtual void fases(int saludAntes) { (void)saludAntes; }
    // The defeat in the boss's own order; SaludActual is 0 and Golpe set already.
    virtual void derrota() = 0;
    // Whether the defeat runs only once (Golpe guards it).
    virtual bool derrotaUnaVez() const { return true; }
    virtual int premioDerrota() const { return kPremioDerrota; }
    // How far right of the boss its bubble comes.
    virtual float desplazamientoBurbuja() const { return 0; }
    // The slow motion is back to full speed.
    virtual void alAcabarRampa() { DestruirBoss(); }

    // The steps a defeat is made of.
    void pausarMusica();
    // DecrementaSalud(200, true) on every enemy tagged "Enemigo" (and "Meteorito" when asked)
    // that has an enemy health handler.
    void limpiarEnemigos(bool meteoritos);
    void destruirEtiquetados(std::string_view tag);
    // Touch firing off (at the defeat) or on again (at the hand-over).
    void disparoTactil(bool on);
    void sonarExplosion();
    void pararCrono();
    void empezarRampa();

    eng::Object* nuko();
    void encontrarPartes();
};

}  // namespace nuko
