/*
 * Adds a drift, stardust throws and its own death sequence to the shared health behaviour of
 * ManejadorSalud. The base class is set up by the kFila row and extended through the overridden
 * hooks: antesDelDisparo throws a stardust, alPuntuar starts the burst and the popup, and
 * tocarNukoExtra adds to the touch. MoverTexto closes the sequence by removing the object, so
 * nothing may rely on the thrower after it.
 */
#include "game/pickups/ManejadorLanzadorStardust.h"

#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/particles.h"
#include "engine/render/text_label.h"
#include "engine/tween/tween_system.h"
#include "game/core/DibujadorCorazones.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"
#include "game/enemies/FloatBit.h"
#include "game/enemies/MotionPaths.h"
#include "game/weapons/ProyectilNuko.h"

namespace nuko {

namespace {
using F = FilaSalud;
constexpr DestelloGolpe kDestelloLanzador{.espera = 0.079, .escala = DestelloGolpe::Escala::Ninguna, .espera2 = 0,
                                          .vuelta = DestelloGolpe::Vuelta::Blanco};
}  // namespace

// The row is passed to the base constructor. Its moverTexto is false and its pool is none, while
// alPuntuar starts this class's own popup and burst; switching either on in the row would need a
// matching change there.
const FilaSalud ManejadorLanzadorStardust::kFila{
    .puerta = F::Puerta::Ninguna,
    .pulso = F::Pulso::Ninguno,
    .destello = kDestelloLanzador,
    .llama = F::Llama::CadaPasoSinBandera,
    .detiene = &detener<FloatBit>,
    .pool = F::Pool::Ninguno,
    .puntuaAlMorir = true,
    .moverTexto = false,
    .fin = F::Fin::Ninguno,
    .fuera = F::Fuera::Deshabilitar,
    .alCrear = F::TomaNiveles | F::TomaCorazones | F::TomaSprite,
    .alAparecer = F::Habilitar | F::Refs | F::TomaAnimArma,
};

void ManejadorLanzadorStardust::awake() {
    ManejadorSalud::awake();
    setEnabled(false);  // it moves only while on screen
}

// Scaling by the frame time keeps the speed independent of the frame rate: at 60 frames a second a
// step is about 0.083 units.
void ManejadorLanzadorStardust::update() { object().translate(eng::Vec3{kVelocidad * world().deltaTime(), 0, 0}); }

void ManejadorLanzadorStardust::onTriggerEnter(eng::Collider& other) {
    if (other.compareTag(Tags::BalaPelota)) return;  // Nuko, his shots and his flame are what count
    // The base class handles the contact first, while the shot has not yet been handed to destroy
    // below.
    ManejadorSalud::onTriggerEnter(other);
    // Nuko's pooled shots go back to their pool by themselves after a hit; any other shot is
    // destroyed here.
    if (other.compareTag(Tags::ArmaNuko) && !other.object().get<ProyectilNuko>()) world().destroy(&other.object());
}

// AlturaAuxiliar grows on each call, even when no stardust could be made. From its default of 2,
// successive throws add 2, 4 and 6 to the Altura set in the template.
void ManejadorLanzadorStardust::LanzarStardust() {
    eng::World& w = world();
    if (StardustLanzar) {
        const eng::Vec3 aqui = object().position();
        if (eng::Object* estrella = w.instantiate(StardustLanzar, {aqui.x, aqui.y, 0}, mainCameraEuler(w))) {
            if (auto* bote = estrella->getInChildren<BerpTween>()) {
                // The height is raised before the tween is enabled, so a tween that is off in the
                // template starts with the new value.
                bote->Altura += float(AlturaAuxiliar);
                bote->setEnabled(true);
            } else if (!avisado_) {
                // Without this flag the warning would be repeated on every throw.
                avisado_ = true;
                w.warn("ManejadorLanzadorStardust on '" + object().name() + "': its StardustLanzar has no BerpTween");
            }
        }
    }
    AlturaAuxiliar += kSubidaAltura;
}

void ManejadorLanzadorStardust::alPuntuar() {
    // A second call would otherwise start another popup, burst and removal.
    if (muerto_) return;
    muerto_ = true;
    // Started before the Explosion check, so a thrower with no burst set still shows its score and
    // is removed.
    startRoutine(&ManejadorLanzadorStardust::MoverTexto);
    if (!Explosion) return;
    if (eng::Object* estallido = world().instantiate(Explosion, object().position())) {
        if (auto* emisor = estallido->getInChildren<eng::ParticleEmitter>()) emisor->play();
        world().destroy(estallido, kVidaEstallido);  // the burst would otherwise stay in the level
    }
}

void ManejadorLanzadorStardust::tocarNukoExtra() {
    parpadeoGolpe(findOn<eng::SpriteRenderer>(world(), ObjectNames::JetPack));
}

eng::Routine ManejadorLanzadorStardust::MoverTexto() {
    eng::World& w = world();
    const eng::Vec3 aqui = object().position();
    if (TextoScore) {
        if (eng::Object* texto = w.instantiate(TextoScore, aqui + eng::Vec3{kTextoX, 0, 0}, mainCameraEuler(w))) {
            texto->setActive(true);
            if (auto* etiqueta = texto->getInChildren<eng::TextLabel>()) {
                etiqueta->text = std::to_string(Score);
                etiqueta->setEnabled(true);
            }
            // The rise takes 0.9 s and the popup is destroyed after 1 s, so it rests at the top
            // for the last 0.1 s.
            eng::moveBy(*texto, {0, kSubidaTexto, 0}, {.time = kTiempoTexto, .easing = "linear", .local = true});
            w.destroy(texto, kEsperaFinLanzador);  // the popup goes with the thrower
        }
    }
    // The wait and the removal lie outside the popup's checks, so an unset TextoScore does not
    // leave the thrower in the level.
    co_await eng::Seconds(kEsperaFinLanzador);
    w.destroy(&object());
}

ENG_REGISTER(ManejadorLanzadorStardust, metodoDecrementaSalud(), ENG_METHOD(ManejadorLanzadorStardust, ColorEnemy),
             ENG_METHOD(ManejadorLanzadorStardust, MoverTexto), ENG_METHOD(ManejadorLanzadorStardust, LanzarStardust));

}  // namespace nuko
