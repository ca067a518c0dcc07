/*
 * Carries an enemy from contact to removal, reading the kind's row at each choice. Trigger
 * contacts lead to golpeDisparo, golpeLlama or straight to DecrementaSalud, which calls morir once
 * health runs out; morir scores, shows the effect and hides the enemy, and MoverTexto finishes the
 * job later. Scene objects are found by tomar on creation and on sight, and some are looked up
 * again at the moment of use if still unset. The flags Golpe and IsLanzallamas are shared between
 * these steps and limit repeated scoring and repeated flame hits.
 */
#include "game/enemies/ManejadorSalud.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "game/core/DibujadorCorazones.h"
#include "game/core/ExplosionRevivir.h"
#include "game/shared/GameAudio.h"
#include "game/core/ManejadorNiveles.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"
#include "game/enemies/PoolEnemigos.h"
#include "game/pickups/PoolDiamantes.h"
#include "game/pickups/PoolMeteorito.h"

namespace nuko {

using Fila = FilaSalud;

ManejadorSalud::ManejadorSalud(const FilaSalud& fila)
    : Salud(fila.salud), Score(fila.score), Danyo(fila.danyo), fila_(&fila) {}

// ---- what it finds

void ManejadorSalud::tomar(unsigned que) {
    eng::World& w = world();
    if (que & Fila::TomaPool) {
        switch (poolMuerte()) {
            case Fila::Pool::Enemigos: ScriptPool = findOn<PoolEnemigos>(w, ObjectNames::PoolMuerteEnemigo); break;
            case Fila::Pool::Diamantes: PoolEfectos = findOn<PoolDiamantes>(w, ObjectNames::PoolDiamantes); break;
            case Fila::Pool::Meteorito: PoolEfectos = findOn<PoolMeteorito>(w, ObjectNames::PoolMuerteMeteorito); break;
            case Fila::Pool::Ninguno: break;
        }
    }
    if (que & Fila::TomaNiveles) Niveles = findOn<ManejadorNiveles>(w, ObjectNames::ManejadorNiveles);
    if (que & Fila::TomaCorazones) ScriptCorazones = findOn<DibujadorCorazones>(w, ObjectNames::DibujadorCorazones);
    if (que & Fila::Habilitar) setEnabled(true);
    if (que & Fila::MarcaIsEnabled) IsEnabled = true;
    if (que & Fila::MarcaEnPantalla)
        if (auto* revivir = get<ExplosionRevivir>()) revivir->EnPantalla = true;
    // Nuko is looked up for either flag because his sprite, on the next line, is read from him.
    if (que & (Fila::TomaNuko | Fila::TomaAnim)) Nuko = w.findWithTag(Tags::Player);
    if (que & Fila::TomaAnim) Anim = Nuko ? Nuko->get<eng::SpriteRenderer>() : nullptr;
    if (que & Fila::TomaSprite) guardarSprite(get<eng::SpriteRenderer>());
    if (que & Fila::TomaAnimArma) AnimArma = findOn<eng::SpriteRenderer>(w, ObjectNames::ArmaNukoMano);
    // The first colour and scale are the enemy's own: a later look could catch a flash.
    const unsigned nuevos = que & ~tomado_;
    // The enemy's sprite has to be stored before this point, since spriteGolpe returns it by
    // default.
    if (nuevos & Fila::TomaColor)
        if (eng::SpriteRenderer* s = spriteGolpe()) ColorInicial = s->color;
    if (nuevos & Fila::TomaTamanyo) TamanyoInicial = object().localScale();
    // Only colour and scale are remembered as taken; the other finds are repeated whenever their
    // flag is passed.
    tomado_ |= que & (Fila::TomaColor | Fila::TomaTamanyo);
}

eng::Object* ManejadorSalud::nukoObject() {
    if (!Nuko) Nuko = world().findWithTag(Tags::Player);
    return Nuko.get();
}

void ManejadorSalud::awake() { tomar(fila_->alCrear); }

void ManejadorSalud::onBecameVisible() {
    tomar(fila_->alAparecer);
    alAparecerExtra();
}

void ManejadorSalud::onBecameInvisible() {
    switch (fila_->fuera) {
        case Fila::Fuera::Destruir: world().destroy(&object()); break;
        // Clearing IsEnabled also shuts the gate of kinds that use it, so their shots are refused
        // until it is set again.
        case Fila::Fuera::DeshabilitarYCerrar: IsEnabled = false; [[fallthrough]];
        case Fila::Fuera::Deshabilitar: setEnabled(false); break;
    }
}

void ManejadorSalud::lateUpdate() { Golpe = false; }

// ---- contacts

void ManejadorSalud::onTriggerEnter(eng::Collider& other) {
    // Only Nuko's shots pass the gate. The ball does a fixed 100 damage with no pulse, tint or
    // flash, enough to kill an enemy with the default 20 health at once.
    if (other.compareTag(Tags::Player)) tocarNuko();
    else if (other.compareTag(Tags::ArmaNuko)) golpeDisparo();
    else if (other.compareTag(Tags::BalaPelota)) DecrementaSalud(kDanyoPelota, false);
    else if (other.compareTag(Tags::Lanzallamas) && fila_->llama == Fila::Llama::AlEntrar) golpeLlama();
}

void ManejadorSalud::onTriggerStay(eng::Collider& other) {
    // Enter and stay split the flame rules between them, so one kind never takes flame damage from
    // both events.
    if (other.compareTag(Tags::Lanzallamas) && fila_->llama != Fila::Llama::AlEntrar) golpeLlama();
}

void ManejadorSalud::tocarNuko() {
    // What the kind did not find (or the scene left unset) is looked up now.
    eng::World& w = world();
    if (!Anim)
        if (eng::Object* n = nukoObject()) Anim = n->get<eng::SpriteRenderer>();
    if (!AnimArma) AnimArma = findOn<eng::SpriteRenderer>(w, ObjectNames::ArmaNukoMano);
    if (!ScriptCorazones) ScriptCorazones = findOn<DibujadorCorazones>(w, ObjectNames::DibujadorCorazones);
    parpadeoGolpe(Anim.get());
    parpadeoGolpe(AnimArma.get());
    tocarNukoExtra();
    if (DibujadorCorazones* corazones = ScriptCorazones.get()) corazones->QuitarCorazon(true);
}

bool ManejadorSalud::puertaAbierta() const {
    switch (fila_->puerta) {
        case Fila::Puerta::Ninguna: return true;
        case Fila::Puerta::IsEnabled: return IsEnabled;
        case Fila::Puerta::Activo: return false;  // the worm's segments answer for themselves
    }
    return false;
}

void ManejadorSalud::golpeDisparo() {
    if (!puertaAbierta()) {
        disparoRechazado();
        return;
    }
    antesDelDisparo();
    if (fila_->danyoPrimero) DecrementaSalud(Danyo, false);
    // conPulso is asked only when the row has a pulse, so an override that keeps state is not
    // called for other kinds.
    if (fila_->pulso != Fila::Pulso::Ninguno && conPulso()) {
        // Suma works from the current scale, while SobreInicial aims at a fixed target: with a
        // first scale of 1 and an amount of 0.2, repeated hits still aim at 1.2.
        if (fila_->pulso == Fila::Pulso::Suma) pulsoGolpe(object(), fila_->pulsoCantidad);
        else pulsoGolpeHasta(object(), {TamanyoInicial.x + fila_->pulsoCantidad, TamanyoInicial.y + fila_->pulsoCantidad,
                                        object().localScale().z});
    }
    if (fila_->tinte) tintarGolpe(spriteGolpe(), fila_->colorTinte);
    if (fila_->conDestello) startRoutine(&ManejadorSalud::ColorEnemy);
    if (!fila_->danyoPrimero) DecrementaSalud(Danyo, false);
}

void ManejadorSalud::golpeLlama() {
    // The flag set here is what blocks the next hit. ColorEnemy clears it after the flash; for
    // CadaPaso, DecrementaSalud clears it before this call returns, so the next physics step can
    // hurt again.
    switch (fila_->llama) {
        case Fila::Llama::UnaPorDestello:
        case Fila::Llama::AlEntrar:
        case Fila::Llama::CadaPaso:
            if (IsLanzallamas) return;
            IsLanzallamas = true;
            break;
        case Fila::Llama::CadaPasoSinMarcar:
            if (IsLanzallamas) return;
            break;
        case Fila::Llama::CadaPasoSinBandera: break;
    }
    // A flame hit flashes (where the kind has a flash) but neither tints nor swells.
    if (fila_->conDestello) startRoutine(&ManejadorSalud::ColorEnemy);
    DecrementaSalud(Danyo, false);
}

// ---- damage and death

void ManejadorSalud::DecrementaSalud(int Damage, bool Boss) {
    // With the default 20 health and 10 damage, the first hit leaves 10 and plays the hurt sound;
    // the second leaves 0 and kills.
    Salud -= Damage;
    if (Salud > 0) playAtCamera(world(), clipDolor());
    else morir(Boss);
    if (fila_->llama == Fila::Llama::CadaPaso) IsLanzallamas = false;
}

void ManejadorSalud::morir(bool Boss) {
    eng::World& w = world();
    if (fila_->dolorAlMorir) playAtCamera(w, clipDolor());
    detenerMovimiento();
    alMorirPrimero(Boss);
    // Golpe is cleared at the end of the frame: several deadly hits in one frame score once.
    if (!Golpe) {
        Golpe = true;
        // A kind that scores here is skipped by the scoring in MoverTexto, so one death is not
        // counted by both.
        if (fila_->puntuaAlMorir) subirScore();
        if (fila_->moverTexto) startRoutine(&ManejadorSalud::MoverTexto);
    }
    alPuntuar();
    crearExplosion(object().position());
    if (!(fila_->mudoSiJefe && Boss)) playAtCamera(w, SoundEnemyDie);
    trasSonidoMuerte();
    if (fila_->ocultaAlMorir) ocultar();
    alFinalMuerte();
    if (fila_->destruyeAlMorir) w.destroy(&object());
}

void destruirComponente(eng::Component* c) {
    if (c) c->world().destroy(c);
}

void ManejadorSalud::detenerMovimiento() {
    if (fila_->detiene) fila_->detiene(object());
}

// The object itself stays, so the end step can still remove it later; without its collider it
// takes no more hits.
void ManejadorSalud::ocultar() {
    if (auto* volumen = get<eng::Collider>()) world().destroy(volumen);
    if (auto* imagen = get<eng::Renderer>()) imagen->setEnabled(false);
}

void ManejadorSalud::subirScore() {
    if (!Niveles) Niveles = findOn<ManejadorNiveles>(world(), ObjectNames::ManejadorNiveles);
    if (ManejadorNiveles* niveles = Niveles.get()) niveles->SubirPuntuacion(Score);
}

void ManejadorSalud::crearExplosion(eng::Vec3 posicion) {
    const bool enemigos = poolMuerte() == Fila::Pool::Enemigos;
    // For a kind with no pool, tomar finds nothing, PoolEfectos stays unset and no effect is
    // shown. The lookup is limited to the pool so that nothing else is enabled or marked.
    if (enemigos ? !ScriptPool : !PoolEfectos) tomar(Fila::TomaPool);  // the pool came after us
    if (enemigos) {
        if (PoolEnemigos* pool = ScriptPool.get()) pool->CrearExplosion(posicion);
    } else if (PoolEfecto* pool = PoolEfectos.get()) {
        pool->CrearExplosion(posicion);
    }
}

eng::Routine ManejadorSalud::ColorEnemy() {
    co_await destelloGolpe(&object(), spriteGolpe(), fila_->destello, TamanyoInicial, ColorInicial, escalaEnDestello());
    // The flag is cleared only once the whole flash has been awaited, which is what limits
    // UnaPorDestello and AlEntrar to one flame hit per flash.
    if (fila_->llama != Fila::Llama::CadaPasoSinBandera) IsLanzallamas = false;
}

eng::Routine ManejadorSalud::MoverTexto() {
    if (!fila_->puntuaAlMorir) subirScore();
    if (fila_->fin == Fila::Fin::Ninguno) co_return;
    co_await eng::Seconds(kEsperaFin);
    terminar();
}

// MoverTexto returns before calling this when there is no end step, so the Ninguno case serves
// only direct calls. With DestruirTras the object goes 1.2 s after the death: the wait of 1 s plus
// 0.2 s.
void ManejadorSalud::terminar() {
    switch (fila_->fin) {
        case Fila::Fin::Ninguno:
        case Fila::Fin::Destruir: world().destroy(&object()); break;
        case Fila::Fin::DestruirTras: world().destroy(&object(), kRetrasoFin); break;
    }
}

// ---- by name

std::pair<std::string, eng::MethodFn> metodoDecrementaSalud() {
    return {"DecrementaSalud", [](eng::Component& c, const eng::Json& arg) {
                // The cast is unchecked, so this method may be registered only on classes derived
                // from ManejadorSalud.
                auto& h = static_cast<ManejadorSalud&>(c);
                // [100, true] is a boss's death and 30 an ordinary hit; 2.5 or [100] only gives
                // the warning.
                if (arg.is_array() && arg.size() == 2 && arg[0].is_number_integer() && arg[1].is_boolean())
                    h.DecrementaSalud(arg[0].get<int>(), arg[1].get<bool>());
                else if (arg.is_number_integer())
                    h.DecrementaSalud(arg.get<int>(), false);
                else
                    c.world().warn(c.className() + ".DecrementaSalud takes [Damage, Boss] or Damage, not " + arg.dump());
            }};
}

// ---- crowns and gifts

void ConCorona::soltarCorona(eng::Object& enemigo) const {
    if (!IsCorona) return;
    eng::World& w = enemigo.world();
    // The crown's whole object is destroyed, not just its sprite, so the crown must be an object
    // separate from the enemy.
    if (eng::SpriteRenderer* corona = SpriteCorona.get()) w.destroy(&corona->object());
    if (PrefabItem) w.instantiate(PrefabItem, enemigo.position(), mainCameraEuler(w));
}

void ConRegalo::soltarRegalo(eng::Object& enemigo) const {
    eng::World& w = enemigo.world();
    const eng::TemplateRef* plantilla = nullptr;
    switch (Regalo) {
        case InstanciarRegalo::Enemigo: plantilla = &EnemigoInstanciado; break;
        case InstanciarRegalo::Stardust: plantilla = &Stardust; break;
        case InstanciarRegalo::Nada: break;
    }
    // A chosen gift whose template is unset leaves nothing, just like Nada.
    if (plantilla && *plantilla) w.instantiate(*plantilla, enemigo.position(), mainCameraEuler(w));
}

}  // namespace nuko
