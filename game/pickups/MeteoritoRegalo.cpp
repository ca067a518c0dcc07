/*
 * Cycles the prize meteor through its faces until one of Nuko's shots stops it, then pays out the
 * face on show. A hit goes through onTriggerEnter to DarPremio for the prize and then to cerrar,
 * which plays the effects, takes the controls away and changes the music. On a boss level cerrar
 * also unlocks a planet and starts FinalBoss, which leads to the results. The face in cara_ links
 * the display to the prize, while i holds the face that CambiarCara shows next.
 */
#include "game/pickups/MeteoritoRegalo.h"

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/animated_sprite.h"
#include "engine/render/particles.h"
#include "engine/render/render_system.h"
#include "engine/tween/tween_system.h"
#include "game/camera/ScrollAutomaticoNuevo.h"
#include "game/core/DibujadorCorazones.h"
#include "game/core/PrepararFinal.h"
#include "game/player/ControlNukoIphone.h"
#include "game/player/TriggerSuelo.h"
#include "game/progress/Estadisticas.h"
#include "game/shared/GameAudio.h"
#include "game/shared/SaveData.h"
#include "game/shared/SceneContract.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"

namespace nuko {

namespace {

constexpr const char* kReviveAnimation = "ReviveAnimation";  // resources
constexpr const char* kExplosionPrefab = "ExplosionPrefab";

// Nuko's shots of every weapon: whatever he holds at the end, the meteor can be hit.
bool esDisparoDeNuko(const eng::Object& o) {
    return o.compareTag(Tags::ArmaNuko) || o.compareTag(Tags::BalaPelota) || o.compareTag(Tags::Lanzallamas);
}

}  // namespace

void MeteoritoRegalo::awake() {
    if (!SpriteActual) SpriteActual = get<eng::SpriteRenderer>();
    // This random face does not set i, so the first CambiarCara shows whatever face i holds, not
    // the one after this.
    mostrar(world().random().range(0, kCaras));
}

void MeteoritoRegalo::start() {
    findParts();
    eng::Vec3 p = object().position();
    // Only x is kept from the scene. Height 0 is one end of the bounce when the meteor sets off
    // from here, with kAltura as the other.
    object().setPosition({p.x, 0, 0});
    invokeRepeating(&MeteoritoRegalo::CambiarCara, kCambio, kCambio);
}

// Only unset references are filled, so those assigned in the scene win. It is called again at the
// hit to pick up parts that were not found at the start.
void MeteoritoRegalo::findParts() {
    eng::World& w = world();
    if (!Niveles) Niveles = findOn<ManejadorNiveles>(w, ObjectNames::ManejadorNiveles);
    if (!ScriptEstadisticas) ScriptEstadisticas = findOn<Estadisticas>(w, ObjectNames::FinEscena);
    eng::Object* nuko = w.findWithTag(Tags::Player);
    if (!ScriptControlNuko && nuko) ScriptControlNuko = nuko->get<ControlNukoIphone>();
    if (!ScriptSuelo && nuko) ScriptSuelo = nuko->getInChildren<TriggerSuelo>(true);
    if (!FuegoJetPack) FuegoJetPack = w.find(ObjectNames::JetPackAnim);
}

void MeteoritoRegalo::onBecameVisible() {
    setEnabled(true);
    const eng::Vec3 p = object().position();
    // The target repeats the current x and z, so only the height changes, and pingPong carries it
    // back and forth between the two ends.
    eng::moveTo(object(), {p.x, kAltura, p.z}, {.time = kTiempoBote, .easing = "easeInOutSine", .loop = "pingPong"});
}

void MeteoritoRegalo::onBecameInvisible() { setEnabled(false); }

void MeteoritoRegalo::mostrar(int cara) {
    // The number is kept even when there is no sprite for it, so the prize follows the face number
    // and not the picture.
    cara_ = cara;
    if (eng::SpriteRenderer* s = SpriteActual.get())
        if (cara >= 0 && cara < int(SpritesRegalo.size())) s->sprite = SpritesRegalo[std::size_t(cara)];
}

void MeteoritoRegalo::sonar(int sonido) {
    // A SonidosRegalo list too short for the index means silence, not a read past its end.
    if (sonido < int(SonidosRegalo.size())) playAtCamera(world(), SonidosRegalo[std::size_t(sonido)]);
}

void MeteoritoRegalo::CambiarCara() {
    // Heard only while it is on screen: the faces turn from the level's start on.
    if (eng::SpriteRenderer* s = SpriteActual.get(); s && s->isVisible()) sonar(SonidoTick);
    // i is brought back into range before it is used as a face. After the last face, kCaras - 1,
    // the remainder below returns it to 0.
    if (i < 0 || i >= kCaras) i = 0;
    mostrar(i);
    i = (i + 1) % kCaras;
}

void MeteoritoRegalo::onTriggerEnter(eng::Collider& other) {
    // Two shots in one step both arrive before the collider is gone: the first one counts.
    if (tocado_ || !esDisparoDeNuko(other.object())) return;
    tocado_ = true;
    if (auto* volumen = get<eng::Collider>()) world().destroy(volumen);
    // The face must stop turning here: the one on show when the shot landed is the one paid out,
    // and no further tick is heard.
    cancelInvoke(&MeteoritoRegalo::CambiarCara);
    sonar(SonidoGolpe);
    DarPremio(cara_);
    cerrar();
}

void MeteoritoRegalo::DarPremio(int cara) {
    // DarPremio is also registered to be called by name, so it keeps its own flag beside tocado_
    // and pays out once whichever way it is reached.
    if (Golpe) return;
    Golpe = true;
    findParts();
    eng::World& w = world();
    const eng::Vec3 aqui = object().position();
    SaveData save(w);
    switch (cara) {
        case CaraCorona:
            sonar(SonidoCorona);
            if (Piruleta) w.instantiate(Piruleta, aqui, mainCameraEuler(w));
            // The crown is written to the store at the hit, without waiting for the results. The
            // running statistics are told separately, and only outside world 4.
            save.setElement(SaveKeys::DatosCorona, NivelGuardarDatos, true);
            if (!IsWorld4)
                if (Estadisticas* e = ScriptEstadisticas.get()) e->isCorona = true;
            break;
        case Cara2000:
            if (ManejadorNiveles* n = Niveles.get()) n->SubirPuntuacion(kPuntos2000);
            break;
        case Cara5000:
            if (ManejadorNiveles* n = Niveles.get()) n->SubirPuntuacion(kPuntos5000);
            break;
        case CaraVisitante:
            if (Visitante) w.instantiate(Visitante, aqui, mainCameraEuler(w));
            // The delayed sound runs in its own routine, so the bit below is counted in this same
            // call and does not wait for it.
            startRoutine(&MeteoritoRegalo::SonidoVisitanteRutina);
            save.countBitFinal();
            break;
        default: break;
    }
}

eng::Routine MeteoritoRegalo::SonidoVisitanteRutina() {
    co_await eng::Seconds(kEsperaVisitante);
    sonar(SonidoVisitante);
}

// What follows every hit, whatever the face: the effects, the controls taken, the music.
void MeteoritoRegalo::cerrar() {
    eng::World& w = world();
    findParts();
    const eng::Vec3 aqui = object().position();
    if (Particulas)
        if (eng::Object* p = w.instantiate(Particulas, aqui)) {
            if (auto* emisor = p->getInChildren<eng::ParticleEmitter>()) emisor->play();
            w.destroy(p, kVidaParticulas);
        }
    ControlNukoIphone* control = ScriptControlNuko.get();
    if (control) control->ActivarBurbuja(false);
    if (Final* final = findOn<Final>(w, ObjectNames::FinEscena)) final->QuitarControles();
    // Both parts must have been found, and CambiarGround is called only while SueloActivo is set.
    if (TriggerSuelo* suelo = ScriptSuelo.get(); suelo && suelo->SueloActivo && control) control->CambiarGround(true);
    if (eng::Object* fuego = FuegoJetPack.get()) {
        if (auto* emisor = fuego->get<eng::ParticleEmitter>()) emisor->stop();
        // Stopping the emitter is not relied on to hide the flame: every renderer on that object
        // is switched off too.
        for (auto* r : fuego->getAll<eng::Renderer>()) r->setEnabled(false);
    }
    if (eng::Object* brillo = w.instantiate(kReviveAnimation, aqui)) w.destroy(brillo, kVidaBrillo);
    if (eng::Object* explosion = w.instantiate(kExplosionPrefab, aqui)) {
        if (auto* sprite = explosion->get<eng::AnimatedSprite>()) {
            std::string clip = sprite->defaultClip;
            // With no default clip named, the first clip in the list is played. A sprite with no
            // clips is left alone, and the explosion is still destroyed after its time.
            if (clip.empty() && !sprite->clips.empty()) clip = sprite->clips.front().name;
            if (!clip.empty()) sprite->restart(clip);
        }
        w.destroy(explosion, kVidaExplosion);
    }
    startRoutine(&MeteoritoRegalo::CambiarMusica);

    if (IsBoss) {
        // The unlock is stored at once, before the wait in FinalBoss, so it does not depend on the
        // results being reached.
        SaveData(w).unlockPlanet(NivelPlaneta);
        ocultar();
        startRoutine(&MeteoritoRegalo::FinalBoss);
    } else {
        // Here the scroll stops at the hit; on a boss level it goes on until FinalBoss stops it
        // after its wait.
        pararCamara();
        ocultar();
    }
}

void MeteoritoRegalo::ocultar() {
    // Only the sprite is switched off. The object has to remain, as the music change and, on a
    // boss level, FinalBoss are still pending on this component.
    if (eng::SpriteRenderer* s = SpriteActual.get()) s->setEnabled(false);
}

void MeteoritoRegalo::pararCamara() {
    // Every follower of this type in the world is disabled, so the scroll stops whichever of them
    // is driving it.
    for (auto* follower : world().findAllOfType<ScrollAutomaticoNuevo>()) follower->setEnabled(false);
}

eng::Routine MeteoritoRegalo::CambiarMusica() {
    co_await eng::Seconds(kEsperaMusica);
    if (auto* render = world().findSystem<eng::RenderSystem>())
        if (eng::Camera* cam = render->mainCamera())
            if (auto* musica = cam->object().get<eng::AudioSource>()) {
                // The level's music stops even when MusicaFinal is unset, and silence follows.
                // Looping is turned off so that the closing piece plays through once.
                musica->stop();
                musica->setClip(MusicaFinal);
                musica->setLoop(false);
                if (MusicaFinal) musica->play();
            }
}

eng::Routine MeteoritoRegalo::FinalBoss() {
    co_await eng::Seconds(kEsperaResultados);
    // World 4 skips the statistics but still stops the camera and removes the meteor.
    if (!IsWorld4)
        if (Estadisticas* e = ScriptEstadisticas.get()) e->HacerEstadistica(0);
    pararCamara();
    // Destroying the object comes last, because this routine belongs to it and the steps above
    // still use its references.
    world().destroy(&object());
}

ENG_REGISTER(MeteoritoRegalo, ENG_METHOD(MeteoritoRegalo, CambiarCara), ENG_METHOD(MeteoritoRegalo, DarPremio),
             ENG_METHOD(MeteoritoRegalo, SonidoVisitanteRutina), ENG_METHOD(MeteoritoRegalo, CambiarMusica),
             ENG_METHOD(MeteoritoRegalo, FinalBoss));
NUKO_LOOKS_UP(MeteoritoRegalo, byName(ObjectNames::ManejadorNiveles), byName(ObjectNames::FinEscena),
              byTag(Tags::Player));

}  // namespace nuko
