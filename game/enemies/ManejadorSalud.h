#pragma once
// The health handlers of the ordinary enemies: one behaviour per kind of enemy, next to its
// movement behaviour. A handler is the enemy's whole side of combat: Nuko's shots, his flame and
// his ball hurt it; a hit pulses and flashes it; at 0 health it scores, shows a pooled death
// effect, plays the death sound, switches the enemy off (and drops its crown or gift) and later
// removes it. Touching Nuko costs him a heart.
//
// The fourteen kinds keep their own classes (scenes and the revive blast name them), but they
// are one implementation: ManejadorSalud does everything, driven by the kind's row of the
// enemy table (FilaSalud: its gate, pulse, flash, flame rule, what it stops and how it ends,
// what it finds when created and when seen). A kind's class adds only its own fields and the
// few steps nobody else has. docs/enemies.md has the table in words.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/DestelloGolpe.h"

namespace eng {
class Collider;
}

namespace nuko {

class DibujadorCorazones;
class ManejadorNiveles;
class PoolEnemigos;
class PoolEfecto;

// Destroys a behaviour at the end of the frame; nothing for null.
void destruirComponente(eng::Component* c);
// A row's `detiene`: the dead enemy's movement behaviour T goes.
template <class T> void detener(eng::Object& o) { destruirComponente(o.get<T>()); }

// What a dead enemy leaves behind.
enum class InstanciarRegalo { Enemigo, Stardust, Nada };
ENG_ENUM(InstanciarRegalo, std::string_view("Enemigo"), std::string_view("Stardust"), std::string_view("Nada"))

// One kind of enemy: where it differs from the common pattern.
struct FilaSalud {
    // Which shots it takes: any, or only once it has been seen (IsEnabled), or only while it
    // is the active segment of a worm (Activo).
    enum class Puerta { Ninguna, IsEnabled, Activo };
    // The swell of a shot hit: none, `pulsoCantidad` added to the scale, or a tween to the
    // first scale plus `pulsoCantidad`.
    enum class Pulso { Ninguno, Suma, SobreInicial };
    // The flame: once per flash while it stays (the flash clears the flag), once per flash on
    // entering it, or on every physics step it stays: setting the flag and clearing it again at
    // the end of DecrementaSalud, testing it without setting it, or without any flag.
    enum class Llama { UnaPorDestello, AlEntrar, CadaPaso, CadaPasoSinMarcar, CadaPasoSinBandera };
    // Where its death effect comes from (Ninguno: no pool; the kind makes its own).
    enum class Pool { Enemigos, Diamantes, Meteorito, Ninguno };
    // What the end step does, one second after the death (Ninguno: there is no end step).
    enum class Fin { Ninguno, Destruir, DestruirTras };
    // When it leaves the screen: destroyed, handler disabled, or handler disabled and IsEnabled
    // cleared.
    enum class Fuera { Destruir, Deshabilitar, DeshabilitarYCerrar };
    // What it takes or finds, when created (alCrear) and when seen (alAparecer).
    enum Toma : unsigned {
        TomaPool = 1u << 0,          // its death-effect pool
        TomaNiveles = 1u << 1,       // the score keeper, "ManejadorNiveles"
        TomaCorazones = 1u << 2,     // the hearts controller, "DibujadorCorazones"
        Habilitar = 1u << 3,         // enables the handler
        MarcaIsEnabled = 1u << 4,    // sets IsEnabled
        MarcaEnPantalla = 1u << 5,   // sets EnPantalla on the enemy's ExplosionRevivir
        TomaNuko = 1u << 6,          // Nuko, by the tag "Player"
        TomaAnim = 1u << 7,          // Nuko's sprite (his hit blink)
        TomaSprite = 1u << 8,        // the enemy's own sprite
        TomaAnimArma = 1u << 9,      // the sprite of "ArmaNukoMano"
        TomaColor = 1u << 10,        // ColorInicial, the first time only
        TomaTamanyo = 1u << 11,      // TamanyoInicial, the first time only
        Refs = TomaNuko | TomaAnim | TomaSprite,
    };

    int salud = 20, score = 250, danyo = 10;
    Puerta puerta = Puerta::IsEnabled;
    Pulso pulso = Pulso::Suma;
    float pulsoCantidad = kPulsoGolpe;
    bool tinte = true;                   // a shot hit tints the sprite
    eng::Color colorTinte = kTinteGolpe;
    bool danyoPrimero = false;           // the damage comes before the pulse, tint and flash
    bool conDestello = true;             // a shot or flame hit starts ColorEnemy
    DestelloGolpe destello = destellos::A;
    Llama llama = Llama::UnaPorDestello;
    void (*detiene)(eng::Object&) = nullptr;  // destroys the movement behaviour on death (detener<T>)
    Pool pool = Pool::Enemigos;
    bool puntuaAlMorir = false;          // scores at once (else MoverTexto does)
    bool moverTexto = true;              // the death starts MoverTexto
    Fin fin = Fin::Destruir;
    bool ocultaAlMorir = true;           // the death removes the collider and hides the sprite
    bool destruyeAlMorir = false;        // the death destroys the object at once
    bool dolorAlMorir = false;           // the hurt sound plays on the deadly hit too
    bool mudoSiJefe = false;             // no death sound when its boss's death kills it
    Fuera fuera = Fuera::Destruir;
    unsigned alCrear = TomaPool | TomaNiveles;
    unsigned alAparecer = Habilitar | MarcaIsEnabled | MarcaEnPantalla | Refs;
};

class ManejadorSalud : public eng::Component {
public:
    int Salud;
    int Score;
    int Danyo;                 // taken from one player shot or one flame hit
    bool Golpe = false;        // a death has been counted this frame
    bool IsLanzallamas = false;  // a flame hit is flashing
    bool IsEnabled = false;    // has been on screen (the gate of most kinds)
    eng::Ref<DibujadorCorazones> ScriptCorazones;
    eng::Ref<eng::SpriteRenderer> AnimArma;  // the weapon in Nuko's hand
    eng::Color ColorInicial = eng::Color::white();
    eng::Vec3 TamanyoInicial{1, 1, 1};
    eng::ClipRef SoundEnemyHurt, SoundEnemyDie;

    // Found by the handler.
    eng::Ref<ManejadorNiveles> Niveles;
    eng::Ref<PoolEnemigos> ScriptPool;  // the enemy death effects
    eng::Ref<PoolEfecto> PoolEfectos;   // the diamond or meteor bursts, for kinds that use them
    eng::ObjectRef Nuko;
    eng::Ref<eng::SpriteRenderer> Anim;  // Nuko's sprite
    eng::Ref<eng::SpriteRenderer> SpriteEnemigo;

    static constexpr int kDanyoPelota = 100;
    static constexpr double kEsperaFin = 1;       // from the death to the end step
    static constexpr double kRetrasoFin = 0.2;    // the end steps that destroy a little later

    const FilaSalud& fila() const { return *fila_; }

    void awake() override;
    void lateUpdate() override;
    void onBecameVisible() override;
    void onBecameInvisible() override;
    void onTriggerEnter(eng::Collider& other) override;
    void onTriggerStay(eng::Collider& other) override;

    // Takes damage; at 0 or below the enemy dies. Boss: killed because its boss died.
    void DecrementaSalud(int Damage, bool Boss);
    // Ends a hit flash (the kind's recipe), then clears IsLanzallamas.
    eng::Routine ColorEnemy();
    // Scores (unless the kind scored at once), and runs the end step a second later.
    eng::Routine MoverTexto();

protected:
    explicit ManejadorSalud(const FilaSalud& fila);

    // The steps a kind may add to or change.
    virtual bool puertaAbierta() const;
    virtual void disparoRechazado() {}
    virtual void antesDelDisparo() {}
    virtual bool conPulso() { return true; }
    virtual bool escalaEnDestello() const { return true; }
    virtual FilaSalud::Pool poolMuerte() const { return fila_->pool; }
    virtual const eng::ClipRef& clipDolor() const { return SoundEnemyHurt; }
    virtual void detenerMovimiento();
    virtual void alMorirPrimero(bool /*Boss*/) {}
    virtual void alPuntuar() {}
    virtual void trasSonidoMuerte() {}
    virtual void alFinalMuerte() {}
    virtual void alAparecerExtra() {}
    virtual void tocarNukoExtra() {}
    virtual eng::SpriteRenderer* spriteGolpe() const { return SpriteEnemigo.get(); }
    virtual void guardarSprite(eng::SpriteRenderer* s) { SpriteEnemigo = s; }

    // The end step: destroys the object, at once or a little later (the kind's row).
    void terminar();
    // The collider removed, the sprite hidden.
    void ocultar();
    void tomar(unsigned que);
    eng::Object* nukoObject();

private:
    void golpeDisparo();
    void golpeLlama();
    void tocarNuko();
    void morir(bool Boss);
    void subirScore();
    void crearExplosion(eng::Vec3 posicion);

    // The kind's row, for the whole life of the handler: held by address so that a handler can
    // be copied (the world makes spare copies of enemies that way).
    const FilaSalud* fila_;
    unsigned tomado_ = 0;  // what was taken once and for all
};

// "DecrementaSalud" called by name: the argument is [Damage, Boss] (as the revive blast sends
// it) or a bare Damage. Anything else is reported once and ignored.
std::pair<std::string, eng::MethodFn> metodoDecrementaSalud();

// The crown some enemies wear and drop.
struct ConCorona {
    bool IsCorona = false;
    eng::Ref<eng::SpriteRenderer> SpriteCorona;  // destroyed on death
    eng::TemplateRef PrefabItem;                 // the crown pickup dropped there
    void soltarCorona(eng::Object& enemigo) const;
};

// The gift some enemies leave.
struct ConRegalo {
    InstanciarRegalo Regalo = InstanciarRegalo::Nada;
    eng::TemplateRef Stardust, EnemigoInstanciado;
    void soltarRegalo(eng::Object& enemigo) const;
};

}  // namespace nuko

// Fields and named methods every kind registers next to its own.
#define NUKO_CAMPOS_SALUD                                                                                    \
    Salud, Score, Danyo, Golpe, IsLanzallamas, IsEnabled, ScriptCorazones, AnimArma, ColorInicial, TamanyoInicial, \
        SoundEnemyHurt, SoundEnemyDie
#define NUKO_METODOS_SALUD(T) ::nuko::metodoDecrementaSalud(), ENG_METHOD(T, ColorEnemy), ENG_METHOD(T, MoverTexto)
