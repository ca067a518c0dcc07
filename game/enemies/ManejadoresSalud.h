#pragma once
// The fourteen health handlers, one per kind of enemy. Each is its row of the enemy table
// (ManejadoresSalud.cpp) plus its own fields and the steps only it has; ManejadorSalud does the
// rest. The end steps (TerminarFloaBit, TerminarBit, ...) can also be called by name.

#include <vector>

#include "engine/core/refs.h"
#include "game/enemies/ManejadorSalud.h"

namespace nuko {

class ManejadorSaludBibop final : public ManejadorSalud, public ConCorona {
public:
    static const FilaSalud kFila;
    ManejadorSaludBibop() : ManejadorSalud(kFila) {}
    void TerminarFloaBit() { terminar(); }
    ENG_FIELDS(ManejadorSaludBibop, NUKO_CAMPOS_SALUD, IsCorona, SpriteCorona, PrefabItem)

protected:
    void alFinalMuerte() override { soltarCorona(object()); }
};

class ManejadorSaludBerp final : public ManejadorSalud, public ConCorona {
public:
    static const FilaSalud kFila;
    ManejadorSaludBerp() : ManejadorSalud(kFila) {}
    void TerminarFloaBit() { terminar(); }
    ENG_FIELDS(ManejadorSaludBerp, NUKO_CAMPOS_SALUD, IsCorona, SpriteCorona, PrefabItem)

protected:
    void alFinalMuerte() override { soltarCorona(object()); }
};

class ManejadorSaludBit final : public ManejadorSalud {
public:
    static const FilaSalud kFila;
    ManejadorSaludBit() : ManejadorSalud(kFila) {}
    void TerminarBit() { terminar(); }
    ENG_FIELDS(ManejadorSaludBit, NUKO_CAMPOS_SALUD)
};

class ManejadorSaludBibit final : public ManejadorSalud {
public:
    bool IsHardy = false;     // takes hits without swelling
    bool IsGrousho = false;   // its movement is a Grousho, silenced on death
    bool IsDiamante = false;  // bursts from the diamond pool

    static const FilaSalud kFila;
    ManejadorSaludBibit() : ManejadorSalud(kFila) {}
    void TerminarBibit() { terminar(); }
    ENG_FIELDS(ManejadorSaludBibit, NUKO_CAMPOS_SALUD, IsHardy, IsGrousho, IsDiamante)

protected:
    bool conPulso() override { return !IsHardy; }
    bool escalaEnDestello() const override { return !IsHardy; }
    FilaSalud::Pool poolMuerte() const override { return IsDiamante ? FilaSalud::Pool::Diamantes : FilaSalud::Pool::Enemigos; }
    void detenerMovimiento() override;
};

class ManejadorSaludFloaBit final : public ManejadorSalud {
public:
    bool IsTridox = false;  // its movement is a Tridox, not a FloatBit

    static const FilaSalud kFila;
    ManejadorSaludFloaBit() : ManejadorSalud(kFila) {}
    void TerminarFloaBit() { terminar(); }
    ENG_FIELDS(ManejadorSaludFloaBit, NUKO_CAMPOS_SALUD, IsTridox)

protected:
    void detenerMovimiento() override;
};

class ManejadorSaludEnemigoC final : public ManejadorSalud {
public:
    bool isGolpe = false;  // the first hit (the only one that swells it) has landed

    static const FilaSalud kFila;
    ManejadorSaludEnemigoC() : ManejadorSalud(kFila) {}
    void TerminarFloaBit() { terminar(); }
    ENG_FIELDS(ManejadorSaludEnemigoC, NUKO_CAMPOS_SALUD, isGolpe)

protected:
    bool conPulso() override;
};

class ManejadorSaludGigabit final : public ManejadorSalud {
public:
    eng::TemplateRef Proyectile;
    float ProyectileVelocity = 0;
    float TiempoDisparo = 0;
    eng::ObjectRef NukoTransform;  // aimed at; Nuko himself when the scene leaves it unset
    eng::ClipRef AudioDisparo;
    bool IsDiamante = false;
    bool IsActive = true;          // cleared on death: a pending shot is not fired

    static constexpr double kVidaDisparo = 2.5;

    static const FilaSalud kFila;
    ManejadorSaludGigabit() : ManejadorSalud(kFila) {}
    void TerminarFloaBit() { terminar(); }
    // One shot, TiempoDisparo seconds after it came into view.
    eng::Routine Disparar();
    ENG_FIELDS(ManejadorSaludGigabit, NUKO_CAMPOS_SALUD, Proyectile, ProyectileVelocity, TiempoDisparo, NukoTransform,
               AudioDisparo, IsDiamante, IsActive)

protected:
    FilaSalud::Pool poolMuerte() const override { return IsDiamante ? FilaSalud::Pool::Diamantes : FilaSalud::Pool::Enemigos; }
    void detenerMovimiento() override { IsActive = false; }
    void alAparecerExtra() override;
};

class ManejadorSaludGrousho final : public ManejadorSalud {
public:
    bool IsTridox = false;
    eng::Ref<eng::SpriteRenderer> AnimJetPack;  // found on "JetPack" when seen

    static const FilaSalud kFila;
    ManejadorSaludGrousho() : ManejadorSalud(kFila) {}
    void TerminarFloaBit() { terminar(); }
    ENG_FIELDS(ManejadorSaludGrousho, NUKO_CAMPOS_SALUD, IsTridox)

protected:
    void detenerMovimiento() override;
    void alAparecerExtra() override;
    void tocarNukoExtra() override;
};

class ManejadorSaludJellyBit final : public ManejadorSalud {
public:
    static const FilaSalud kFila;
    ManejadorSaludJellyBit() : ManejadorSalud(kFila) {}
    void TerminarJellyBit() { terminar(); }
    ENG_FIELDS(ManejadorSaludJellyBit, NUKO_CAMPOS_SALUD)
};

class ManejadorSaludMrCrooper final : public ManejadorSalud {
public:
    static const FilaSalud kFila;
    ManejadorSaludMrCrooper() : ManejadorSalud(kFila) {}
    void TerminarMrCrooper() { terminar(); }
    ENG_FIELDS(ManejadorSaludMrCrooper, NUKO_CAMPOS_SALUD)
};

class ManejadorSaludBonkerFly final : public ManejadorSalud, public ConCorona {
public:
    std::vector<eng::ObjectRef> MosquisBonker;  // its mosquitoes, sent to attack when it dies

    static const FilaSalud kFila;
    ManejadorSaludBonkerFly() : ManejadorSalud(kFila) {}
    ENG_FIELDS(ManejadorSaludBonkerFly, NUKO_CAMPOS_SALUD, MosquisBonker, IsCorona, SpriteCorona, PrefabItem)

protected:
    void trasSonidoMuerte() override;
};

class ManejadorSaludEnemigoIphone final : public ManejadorSalud, public ConRegalo {
public:
    bool IsMeteorito = false;  // its sprite is a meteor's (kept as SpriteMeteorito)
    eng::Ref<eng::SpriteRenderer> SpriteMeteorito;
    eng::Ref<eng::SpriteRenderer> CoronaBit;  // hidden on death

    static const FilaSalud kFila;
    ManejadorSaludEnemigoIphone() : ManejadorSalud(kFila) {}
    void Terminar() { terminar(); }
    ENG_FIELDS(ManejadorSaludEnemigoIphone, NUKO_CAMPOS_SALUD, IsMeteorito, SpriteMeteorito, CoronaBit, Regalo, Stardust,
               EnemigoInstanciado)

protected:
    eng::SpriteRenderer* spriteGolpe() const override { return IsMeteorito ? SpriteMeteorito.get() : SpriteEnemigo.get(); }
    void guardarSprite(eng::SpriteRenderer* s) override { (IsMeteorito ? SpriteMeteorito : SpriteEnemigo) = s; }
    void alMorirPrimero(bool Boss) override;
    void trasSonidoMuerte() override { soltarRegalo(object()); }
};

// One segment of a worm's tail: only the active segment takes shots; killing it opens the next.
class ManejadorSaludColaGusano final : public ManejadorSalud {
public:
    bool Activo = false;
    eng::ClipRef ClipHierro;     // the clang of a shot on a closed segment
    eng::ClipRef ClipEnemyHurt;  // every hit, the deadly one too
    eng::Ref<ManejadorSaludColaGusano> ScriptCola;  // the next segment
    eng::ObjectRef ScriptRandomColor;  // the object of the next segment's colour changer
    int IndiceCola = 0;

    static const FilaSalud kFila;
    ManejadorSaludColaGusano() : ManejadorSalud(kFila) {}
    // Bound to an animation event of the worm: opens this segment.
    void ActivarEnemigo() { Activo = true; }
    ENG_FIELDS(ManejadorSaludColaGusano, NUKO_CAMPOS_SALUD, Activo, ClipHierro, ClipEnemyHurt, ScriptCola, ScriptRandomColor,
               IndiceCola)

protected:
    bool puertaAbierta() const override { return Activo; }
    void disparoRechazado() override;
    const eng::ClipRef& clipDolor() const override { return ClipEnemyHurt; }
    void alPuntuar() override;
};

class ManejadorSaludMeteorito final : public ManejadorSalud, public ConRegalo {
public:
    bool IsSleeper = false;       // a Sleeper is told when this meteor is destroyed
    eng::ObjectRef ScriptSleeper;  // the Sleeper's object
    int TotalMeteoritos = 0;      // the lifetime count, as stored by this meteor's death
    eng::Ref<eng::SpriteRenderer> SpriteMeteorito;

    static constexpr int kSaludSinVolumen = 20;  // below this a shot first takes the collider away

    static const FilaSalud kFila;
    ManejadorSaludMeteorito() : ManejadorSalud(kFila) {}
    ENG_FIELDS(ManejadorSaludMeteorito, NUKO_CAMPOS_SALUD, IsSleeper, ScriptSleeper, TotalMeteoritos, Regalo, Stardust,
               EnemigoInstanciado)

protected:
    eng::SpriteRenderer* spriteGolpe() const override { return SpriteMeteorito.get(); }
    void guardarSprite(eng::SpriteRenderer* s) override { SpriteMeteorito = s; }
    void antesDelDisparo() override;
    void alPuntuar() override;
    void trasSonidoMuerte() override { soltarRegalo(object()); }
    void alFinalMuerte() override;
};

}  // namespace nuko
