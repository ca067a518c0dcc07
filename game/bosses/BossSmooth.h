#pragma once
// The first world's boss, on "BOSS": a bone-rigged beetle that flies along with Nuko at `speed`,
// closing the gap to his height, and charges balls at its mouth. In phase 1 a ball grows for
// 1.1 s, flies at him and splits in three 0.3 s later; from 250 health (phase 2, EnemyHealth)
// a big ball grows for 1.4 s and flies at him faster. Every 25 hits while its health is above
// 250 it raises its shield for 7 s and calls a group of enemies. Hits count in every phase,
// the shield's too. Its health, phases and defeat are EnemyHealth's.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/bone_rig.h"
#include "engine/tween/tween_system.h"
#include "game/bosses/ComportamientoBoss.h"
#include "game/player/AnimationManager.h"

namespace nuko {

class EnemyHealth;

class BossSmooth : public ComportamientoBoss {
public:
    // Phases.
    static constexpr int kDerrotado = 0, kTriple = 1, kBolaGrande = 2, kEscudo = 3;

    int Comportamiento = kTriple;
    bool HaciendoBala = true;  // a ball is charging at the mouth
    bool Escudo = true;        // a shield may start (false while one runs)
    float speed = 8;
    float proyectilevelocity = 12;
    eng::TemplateRef proyectile;  // the ball
    eng::ObjectRef PuntoDisparo;  // the mouth, where balls charge
    // The charging ball, the three split balls and the big ball (spawned under these names).
    eng::ObjectRef Proyectile, Proyectile1, Proyectile2, Proyectile3, Proyectile4;
    eng::ClipRef SonidoDisparoBoss1;  // once when a charged ball is released
    bool SonidoBala1 = false;
    std::vector<eng::TemplateRef> GrupoEnemigos;  // summoned by the shield, in turn
    int IndiceEnemigos = 0;
    bool NukoEnabled = false;  // the fight is running
    eng::Ref<eng::BoneRig> SpriteBoss;  // fetched when it starts
    eng::ObjectRef BossBar;              // the bar's root object, shown with "Crono"
    eng::Vec3 PosNuko;                   // Nuko's position, as last read
    eng::Ref<AnimationManager> AnimNuko;
    eng::Ref<EnemyHealth> ScriptSalud;   // on the same object

    // A growth tween: the scale it adds and how.
    struct CrecimientoBala {
        eng::Vec3 escala;
        eng::TweenOptions opciones;
    };
    CrecimientoBala HsBalaBoss, HsBalaGrandeBoss;  // built when created

    static constexpr float kVelocidadRevivir = 15;  // its run when woken after a revive
    static constexpr double kEsperaInicio = 1;
    static constexpr double kSeparar = 0.3, kVidaSeparadas = 1.1;  // phase 1
    static constexpr float kAbanico = 5;                             // the split balls' climb and fall
    static constexpr double kVidaBolaGrande = 1.4;                   // phase 2
    static constexpr float kExtraBolaGrande = 5;
    static constexpr double kBorrarSeparadas = 1.5;  // when the phase changes
    static constexpr double kTiempoEscudo = 7;
    static constexpr float kGrupoDelante = -16;      // the group comes this far from the boss
    static constexpr float kEscalaBase = 0.03f, kEscalaGolpe = 0.035f;
    static constexpr float kTiempoHinchar = 0.15f;

    void awake() override;
    void start() override;
    void update() override;
    void onBecameVisible() override;
    void onBecameInvisible() override;

    eng::Routine WaitToStart();
    void IniciarMovimiento();
    void CambiarEscudo();
    void CambiarComportamiento(int NuevoComportamiento);
    void DispararTriple();
    void DispararBola();
    void MoverBoss();
    eng::Routine RealizarDisparo(eng::Vec3 PosicionNuko);
    eng::Routine LanzarBola(eng::Vec3 PosicionNuko);
    eng::Routine ProtegerEscudo();
    eng::Routine ColorEnemy();

    // BossRole: code 1; frozen disabled and at rest, woken running with Nuko again.
    BossComportamientoEnum bossCode() const override { return BossComportamientoEnum::Boss1; }
    void freezeAtDeath() override;
    void wakeAfterRevive() override;

    ENG_FIELDS(BossSmooth, Comportamiento, HaciendoBala, Escudo, speed, proyectilevelocity, proyectile, PuntoDisparo,
               Proyectile, Proyectile1, Proyectile2, Proyectile3, Proyectile4, SonidoDisparoBoss1, SonidoBala1,
               GrupoEnemigos, IndiceEnemigos, NukoEnabled, Esfera, AudioJuego, ShieldDurante, IsShield, tparam, Alpha,
               ObjetoHealthBar, ScriptHealthBoss, BossBar, Crono, Nuko, PosNuko)

protected:
    SaludBoss* salud() override;
    void destello() override;
    bool cuentaToques() const override { return false; }

private:
    // A ball from `proyectile` at the mouth, named `nombre`, that passes through the boss.
    eng::Object* crearBala(const char* nombre, eng::Vec3 en);
    void lanzar(eng::Object* bala, eng::Vec3 velocidad);
    eng::Vec3 boca() const;
    float alturaNuko();
    void crecer(eng::Object* bala, const CrecimientoBala& c);
};

}  // namespace nuko
