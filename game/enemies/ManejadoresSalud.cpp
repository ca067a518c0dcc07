/*
 * Gives each kind of enemy its own health behaviour on top of the shared ManejadorSalud. Plain
 * differences sit in a constant kFila row, which the constructor hands to the base; whatever
 * depends on a handler's own flags or needs extra work is an override of a base hook. Those hooks
 * stop the movement, decide on swelling, start a delayed shot or hand a worm's active state to the
 * next segment. The registrations at the end publish the classes and the methods that can be
 * called by name.
 */
#include "game/enemies/ManejadoresSalud.h"

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "game/core/DibujadorCorazones.h"
#include "game/shared/GameAudio.h"
#include "game/shared/SaveData.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"
#include "game/effects/RotateAround.h"
#include "game/enemies/Bibop.h"
#include "game/enemies/FloatBit.h"
#include "game/enemies/Grousho.h"
#include "game/enemies/JellyBit.h"
#include "game/enemies/MotionPaths.h"
#include "game/enemies/MrCrooper.h"
#include "game/enemies/RandomizeColorColaGusano.h"
#include "game/enemies/Sleeper.h"
#include "game/enemies/Tridox.h"

namespace nuko {

// ---- the enemy table: each kind's differences from the common pattern

namespace {

using F = FilaSalud;
// What most kinds take when they come into view.
constexpr unsigned kVisto = F::Habilitar | F::MarcaIsEnabled | F::MarcaEnPantalla | F::Refs;

// Used by the meteor row alone; the other rows that set a destello take theirs from destellos.
constexpr DestelloGolpe kEncogerMeteorito{.escala = DestelloGolpe::Escala::Encoger, .encoger = 0.1f,
                                          .vuelta = DestelloGolpe::Vuelta::Blanco};

}  // namespace

// Designated initialisers must follow the order in which FilaSalud declares its fields, and a
// field left out takes its default from there, so a new entry has a fixed place in the row. The
// detiene entry is a pointer to a template instance, which lets a data row name the component type
// to stop.
const FilaSalud ManejadorSaludBibop::kFila{
    .detiene = &detener<Bibop>,
    .alAparecer = kVisto | F::TomaColor | F::TomaTamanyo,
};

const FilaSalud ManejadorSaludBerp::kFila{
    .detiene = &detener<BerpTween>,
    .alAparecer = kVisto | F::TomaAnimArma | F::TomaColor | F::TomaTamanyo,
};

// Takes its references through alCrear, so alAparecer is left with a single mark instead of the
// kVisto set.
const FilaSalud ManejadorSaludBit::kFila{
    .salud = 100,
    .puerta = F::Puerta::Ninguna,
    .pulso = F::Pulso::Ninguno,
    .tinte = false,
    .conDestello = false,
    .llama = F::Llama::CadaPaso,
    .puntuaAlMorir = true,
    .fin = F::Fin::DestruirTras,
    .alCrear = F::TomaPool | F::Habilitar | F::TomaCorazones | F::TomaNiveles | F::TomaAnim | F::TomaAnimArma,
    .alAparecer = F::MarcaEnPantalla,
};

// No detiene and no death pool here: both depend on the flags IsGrousho and IsDiamante, so
// detenerMovimiento and poolMuerte decide them for each object.
const FilaSalud ManejadorSaludBibit::kFila{
    .pulso = F::Pulso::SobreInicial,
    .pulsoCantidad = 0.3f,
    .llama = F::Llama::AlEntrar,
    .fin = F::Fin::DestruirTras,
    .alCrear = F::TomaAnimArma | F::TomaCorazones | F::TomaTamanyo | F::TomaNuko | F::TomaAnim | F::TomaSprite |
               F::TomaColor | F::TomaPool | F::TomaNiveles,
    .alAparecer = F::MarcaIsEnabled | F::MarcaEnPantalla,
};

// The component to stop depends on IsTridox, which a shared constant row cannot know, so
// detenerMovimiento picks it instead of a detiene entry.
const FilaSalud ManejadorSaludFloaBit::kFila{
    .pulso = F::Pulso::Ninguno,
    .destello = destellos::SoloBlanco,
    .alAparecer = kVisto | F::TomaAnimArma,
};

const FilaSalud ManejadorSaludEnemigoC::kFila{
    .destello = destellos::W,
    .detiene = &detener<BoteTween>,
    .alAparecer = kVisto | F::TomaTamanyo,
};

const FilaSalud ManejadorSaludGigabit::kFila{
    .destello = destellos::W,
    .alAparecer = kVisto | F::TomaAnimArma | F::TomaTamanyo,
};

// Spelled out instead of using kVisto because MarcaEnPantalla is not wanted in this set. The
// movement to stop again depends on IsTridox and is chosen in detenerMovimiento.
const FilaSalud ManejadorSaludGrousho::kFila{
    .destello = destellos::W,
    .fuera = F::Fuera::DeshabilitarYCerrar,
    .alAparecer = F::Habilitar | F::MarcaIsEnabled | F::Refs | F::TomaAnimArma | F::TomaTamanyo,
};

// Takes neither of the two marks that kVisto would add, so adding kVisto here would change what
// happens on coming into view.
const FilaSalud ManejadorSaludJellyBit::kFila{
    .puerta = F::Puerta::Ninguna,
    .destello = destellos::EncogerW,
    .detiene = &detener<JellyBit>,
    .fuera = F::Fuera::Deshabilitar,
    .alAparecer = F::Habilitar | F::Refs | F::TomaAnimArma,
};

const FilaSalud ManejadorSaludMrCrooper::kFila{
    .puerta = F::Puerta::Ninguna,
    .pulso = F::Pulso::Ninguno,
    .destello = destellos::SoloBlanco,
    .llama = F::Llama::CadaPasoSinMarcar,
    .detiene = &detener<MrCrooper>,
    .fuera = F::Fuera::Deshabilitar,
    .alAparecer = F::Habilitar | F::MarcaEnPantalla | F::Refs | F::TomaAnimArma,
};

// With Fin::Ninguno and no end method in the class, the crown is dropped from trasSonidoMuerte,
// not from alFinalMuerte as Bibop and Berp do.
const FilaSalud ManejadorSaludBonkerFly::kFila{
    .destello = destellos::EncogerA,
    .llama = F::Llama::CadaPasoSinBandera,
    .puntuaAlMorir = true,
    .moverTexto = false,
    .fin = F::Fin::Ninguno,
    .ocultaAlMorir = false,
    .destruyeAlMorir = true,
    .alAparecer = kVisto | F::TomaAnimArma | F::TomaColor,
};

const FilaSalud ManejadorSaludEnemigoIphone::kFila{
    .salud = 100,
    .pulso = F::Pulso::Ninguno,
    .destello = destellos::espera(0.079),
    .mudoSiJefe = true,
    .fuera = F::Fuera::Deshabilitar,
    .alAparecer = kVisto | F::TomaAnimArma | F::TomaColor,
};

// Puerta::Activo goes with the puertaAbierta override, which returns the segment's Activo flag. A
// segment left with Activo false turns shots away until ActivarEnemigo or the death of the segment
// before it sets the flag.
const FilaSalud ManejadorSaludColaGusano::kFila{
    .salud = 100,
    .puerta = F::Puerta::Activo,
    .pulso = F::Pulso::Ninguno,
    .colorTinte = kTinteRojo,
    .danyoPrimero = true,
    .destello = destellos::espera(0.08),
    .llama = F::Llama::CadaPaso,
    .pool = F::Pool::Diamantes,
    .puntuaAlMorir = true,
    .moverTexto = false,
    .fin = F::Fin::Ninguno,
    .dolorAlMorir = true,
    .alAparecer = F::Habilitar | F::Refs | F::TomaAnimArma | F::TomaColor,
};

// Starting at 30, the meteor is above kSaludSinVolumen (20), so its collider stays until damage
// has brought Salud to 19 or less and another shot arrives.
const FilaSalud ManejadorSaludMeteorito::kFila{
    .salud = 30,
    .score = 350,
    .pulsoCantidad = 0.1f,
    .destello = kEncogerMeteorito,
    .pool = F::Pool::Meteorito,
    .fin = F::Fin::Ninguno,
    .alCrear = F::TomaPool | F::TomaNiveles | F::TomaAnim | F::TomaAnimArma | F::TomaCorazones,
    .alAparecer = F::Habilitar | F::MarcaIsEnabled | F::MarcaEnPantalla | F::TomaNuko | F::TomaSprite,
};

// ---- the steps only some kinds have

namespace {

}  // namespace

// Takes the place of a detiene entry. Without IsGrousho nothing is stopped here, and a missing
// Grousho component is passed over.
void ManejadorSaludBibit::detenerMovimiento() {
    if (!IsGrousho) return;
    if (Grousho* grousho = get<Grousho>()) grousho->Activo = false;
}

// The component type is a template argument fixed at compile time, so the runtime flag has to
// choose between two instances.
void ManejadorSaludFloaBit::detenerMovimiento() { IsTridox ? detener<Tridox>(object()) : detener<FloatBit>(object()); }

// This query changes state: the first call answers true and sets isGolpe, and later calls answer
// false. Calling it a second time for the same hit would lose the swelling.
bool ManejadorSaludEnemigoC::conPulso() {
    if (isGolpe) return false;
    isGolpe = true;
    return true;
}

// Every run of this hook starts a separate wait and so a separate shot.
void ManejadorSaludGigabit::alAparecerExtra() { startRoutine(&ManejadorSaludGigabit::Disparar); }

eng::Routine ManejadorSaludGigabit::Disparar() {
    co_await eng::Seconds(TiempoDisparo);
    // Tested after the wait, because detenerMovimiento may have cleared IsActive in the meantime.
    if (!IsActive || !Proyectile) co_return;
    eng::World& w = world();
    playAtCamera(w, AudioDisparo);
    const eng::Vec3 desde = object().position();
    eng::Object* disparo = w.instantiate(Proyectile, desde, mainCameraEuler(w));
    if (!disparo) co_return;
    eng::Object* blanco = NukoTransform ? NukoTransform.get() : nukoObject();
    // The vertical speed is the whole height difference, read once at firing. With
    // ProyectileVelocity 6 and a target 2 units higher the shot leaves at (-6, 2, 0) and would
    // reach that height after one second. With no target it flies level.
    const float dy = blanco ? blanco->position().y - desde.y : 0.f;
    if (auto* cuerpo = disparo->get<eng::RigidBody>()) cuerpo->velocity = {-ProyectileVelocity, dy, 0};
    // Scheduled even when the shot has no rigid body, so a shot that never moves is removed too.
    w.destroy(disparo, kVidaDisparo);
}

void ManejadorSaludGrousho::detenerMovimiento() { IsTridox ? detener<Tridox>(object()) : detener<Grousho>(object()); }

void ManejadorSaludGrousho::alAparecerExtra() {
    // AnimJetPack is not among the serialized fields, so this lookup is what fills it for
    // tocarNukoExtra.
    AnimJetPack = findOn<eng::SpriteRenderer>(world(), ObjectNames::JetPack);
}

void ManejadorSaludGrousho::tocarNukoExtra() { parpadeoGolpe(AnimJetPack.get()); }

void ManejadorSaludBonkerFly::trasSonidoMuerte() {
    // Entries whose object is gone, or that carry no RotateAround, are skipped; the crown is
    // dropped in either case.
    for (const eng::ObjectRef& mosquito : MosquisBonker)
        if (eng::Object* m = mosquito.get())
            if (RotateAround* orbita = m->get<RotateAround>()) orbita->ActivarAtaque();
    soltarCorona(object());
}

// Disables just the renderer, so the crown's object itself stays in the scene.
void ManejadorSaludEnemigoIphone::alMorirPrimero(bool) {
    if (eng::SpriteRenderer* corona = CoronaBit.get()) corona->setEnabled(false);
}

void ManejadorSaludColaGusano::disparoRechazado() { playAtCamera(world(), ClipHierro); }

// Moves the opening along the tail. The last segment has no ScriptCola and ends the chain. The
// colour changer is looked for on ScriptRandomColor, or on the next segment itself when that is
// unset. The index is counted up from the dying segment, overwriting the next one's value: killing
// index 0 leaves the next at 1.
void ManejadorSaludColaGusano::alPuntuar() {
    ManejadorSaludColaGusano* siguiente = ScriptCola.get();
    if (!siguiente) return;
    siguiente->Activo = true;
    eng::Object* color = ScriptRandomColor ? ScriptRandomColor.get() : &siguiente->object();
    if (auto* aleatorio = color->get<RandomizeColorColaGusano>()) aleatorio->ActivarRandom();
    siguiente->IndiceCola = IndiceCola + 1;
}

void ManejadorSaludMeteorito::antesDelDisparo() {
    // Strictly below the limit: at exactly 20 the collider stays. The null test covers a meteor
    // that has no collider left.
    if (Salud < kSaludSinVolumen)
        if (auto* volumen = get<eng::Collider>()) world().destroy(volumen);
}

// Keeps the number that countMeteorito returns, so the field reflects the saved total and is not
// counted up locally.
void ManejadorSaludMeteorito::alPuntuar() { TotalMeteoritos = SaveData(world()).countMeteorito(); }

void ManejadorSaludMeteorito::alFinalMuerte() {
    // Needs both the flag and the object; a meteor placed without a Sleeper leaves here.
    if (!IsSleeper || !ScriptSleeper) return;
    if (Sleeper* sleeper = ScriptSleeper->get<Sleeper>()) sleeper->MeteoritoDestruido = true;
}

// ---- registration

ENG_REGISTER(ManejadorSaludBibop, NUKO_METODOS_SALUD(ManejadorSaludBibop), ENG_METHOD(ManejadorSaludBibop, TerminarFloaBit));
ENG_REGISTER(ManejadorSaludBerp, NUKO_METODOS_SALUD(ManejadorSaludBerp), ENG_METHOD(ManejadorSaludBerp, TerminarFloaBit));
ENG_REGISTER(ManejadorSaludBit, NUKO_METODOS_SALUD(ManejadorSaludBit), ENG_METHOD(ManejadorSaludBit, TerminarBit));
ENG_REGISTER(ManejadorSaludBibit, NUKO_METODOS_SALUD(ManejadorSaludBibit), ENG_METHOD(ManejadorSaludBibit, TerminarBibit));
ENG_REGISTER(ManejadorSaludFloaBit, NUKO_METODOS_SALUD(ManejadorSaludFloaBit),
             ENG_METHOD(ManejadorSaludFloaBit, TerminarFloaBit));
ENG_REGISTER(ManejadorSaludEnemigoC, NUKO_METODOS_SALUD(ManejadorSaludEnemigoC),
             ENG_METHOD(ManejadorSaludEnemigoC, TerminarFloaBit));
ENG_REGISTER(ManejadorSaludGigabit, NUKO_METODOS_SALUD(ManejadorSaludGigabit),
             ENG_METHOD(ManejadorSaludGigabit, TerminarFloaBit), ENG_METHOD(ManejadorSaludGigabit, Disparar));
ENG_REGISTER(ManejadorSaludGrousho, NUKO_METODOS_SALUD(ManejadorSaludGrousho),
             ENG_METHOD(ManejadorSaludGrousho, TerminarFloaBit));
ENG_REGISTER(ManejadorSaludJellyBit, NUKO_METODOS_SALUD(ManejadorSaludJellyBit),
             ENG_METHOD(ManejadorSaludJellyBit, TerminarJellyBit));
ENG_REGISTER(ManejadorSaludMrCrooper, NUKO_METODOS_SALUD(ManejadorSaludMrCrooper),
             ENG_METHOD(ManejadorSaludMrCrooper, TerminarMrCrooper));
// Just the shared methods: this class declares no end step of its own to call by name.
ENG_REGISTER(ManejadorSaludBonkerFly, NUKO_METODOS_SALUD(ManejadorSaludBonkerFly));
ENG_REGISTER(ManejadorSaludEnemigoIphone, NUKO_METODOS_SALUD(ManejadorSaludEnemigoIphone),
             ENG_METHOD(ManejadorSaludEnemigoIphone, Terminar));
// The animation event finds ActivarEnemigo by its registered name, so renaming the method means
// changing the event too.
ENG_REGISTER(ManejadorSaludColaGusano, NUKO_METODOS_SALUD(ManejadorSaludColaGusano),
             ENG_METHOD(ManejadorSaludColaGusano, ActivarEnemigo));
ENG_REGISTER(ManejadorSaludMeteorito, NUKO_METODOS_SALUD(ManejadorSaludMeteorito));

}  // namespace nuko
