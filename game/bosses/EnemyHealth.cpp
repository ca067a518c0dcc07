/*
 * Turns the boss's remaining health into phase changes and plays out its defeat. fases compares
 * the health before and after a hit and tells BossSmooth to raise its shield or go over to the big
 * ball. derrota stops the fight at once and leaves the timed light and the final ramp to
 * Resplandor.
 */
#include "game/bosses/EnemyHealth.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/bone_rig.h"
#include "game/bosses/BossSmooth.h"
#include "game/shared/SceneContract.h"
#include "game/shared/SceneNames.h"

namespace nuko {

void EnemyHealth::awake() {
    SaludBoss::awake();
    if (!ScriptBoss) ScriptBoss = get<BossSmooth>();
}

void EnemyHealth::fases(int saludAntes) {
    BossSmooth* boss = ScriptBoss.get();
    // Every 25th hit while the health was above 250 calls the shield; below, the count runs on.
    if (ContadorSalud == kToquesEscudo && saludAntes > kSaludFase2) {
        if (boss) boss->CambiarEscudo();
        ContadorSalud = 0;
    }
    // ComportamientoActivo lets this happen once; otherwise every later hit in the range would
    // restart the phase and its ball. If the 25th hit takes health from 260 to 250, both blocks
    // run and this one wins: the phase is already kBolaGrande when update next looks, so no shield
    // rises.
    if (SaludActual >= kSaludMinimaFase2 && SaludActual <= kSaludFase2 && !ComportamientoActivo) {
        if (boss) {
            if (eng::BoneRig* rig = boss->SpriteBoss.get()) rig->crossFade("stand2", kFundidoAnimacion);
            boss->CambiarComportamiento(BossSmooth::kBolaGrande);
        }
        ComportamientoActivo = true;
    }
}

void EnemyHealth::derrota() {
    BossSmooth* boss = ScriptBoss.get();
    pausarMusica();
    if (boss) {
        if (eng::BoneRig* rig = boss->SpriteBoss.get()) rig->crossFade("die", kFundidoAnimacion);
        // With this phase BossSmooth's update starts no more attacks.
        boss->Comportamiento = BossSmooth::kDerrotado;
    }
    startRoutine(&SaludBoss::MoverTexto);
    limpiarEnemigos(false);
    destruirEtiquetados(Tags::ArmaEnemigo);
    destruirEtiquetados(Tags::Stardust);
    disparoTactil(false);
    sonarExplosion();
    pararCrono();
    startRoutine(&EnemyHealth::Resplandor);
}

eng::Routine EnemyHealth::Resplandor() {
    co_await eng::Seconds(kLuz);
    if (eng::Object* luz = LuzAmarilla.get()) luz->setActive(true);
    co_await eng::Seconds(kOcultar);
    // The waits add up, so the rig is hidden while the light is on. References are read again
    // after each wait, since their objects may have gone meanwhile.
    if (BossSmooth* boss = ScriptBoss.get())
        if (eng::BoneRig* rig = boss->SpriteBoss.get()) rig->setEnabled(false);
    co_await eng::Seconds(kApagarLuz);
    if (eng::Object* luz = LuzAmarilla.get()) luz->setActive(false);
    empezarRampa();
}

ENG_REGISTER(EnemyHealth, ENG_METHOD(EnemyHealth, ControlarSaludBoss), ENG_METHOD(EnemyHealth, DestruirBoss),
             ENG_METHOD(EnemyHealth, MoverTexto), ENG_METHOD(EnemyHealth, Resplandor));
NUKO_LOOKS_UP(EnemyHealth, byName(ObjectNames::ManejadorNiveles), byTag(Tags::Player));

}  // namespace nuko
