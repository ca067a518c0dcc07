#pragma once
// The first boss's health (on "BOSS", beside BossSmooth): every 25th hit while its health was
// above 250 raises the boss's shield; from 250 (down to 2) the boss changes to its big ball once;
// at 0 the defeat clears the field, lights the yellow light, hides the boss and, after the slow
// motion ramps back, hands over to the bubble.

#include "engine/core/serialize.h"
#include "game/bosses/SaludBoss.h"

namespace nuko {

class BossSmooth;

class EnemyHealth : public SaludBoss {
public:
    bool ComportamientoActivo = false;  // phase 2 has begun
    eng::Ref<BossSmooth> ScriptBoss;     // on the same object

    static constexpr int kToquesEscudo = 25;
    static constexpr int kSaludFase2 = 250;
    static constexpr int kSaludMinimaFase2 = 2;
    static constexpr float kFundidoAnimacion = 0.3f;
    static constexpr double kLuz = 2.5, kOcultar = 2.2, kApagarLuz = 1.5;  // the closing sequence

    void awake() override;
    eng::Routine Resplandor();

    ENG_FIELDS(EnemyHealth, SaludMaxima, SaludActual, ContadorSalud, ComportamientoActivo, Golpe, Activo,
               ActivarTimeScale, tparam, ImpactoBoss, SonidoExplosionBoss, LuzAmarilla, Burbuja, ScriptSuelo, ScriptBoss,
               ScriptCronometro, Nuko, Niveles)

protected:
    void fases(int saludAntes) override;
    void derrota() override;
};

}  // namespace nuko
