/*
 * Runs the ship from its countdown to its flight. At creation the scene's speed is put aside and
 * the ship held at 0; the countdown routine gives the speed back and sets Started, which lets
 * update move the ship. Steering and the floor and ceiling callbacks do not move it directly in
 * most cases: they set PosicionNave and ValorY, and update turns these into motion. The physics
 * body is kept still, so that the transform alone decides where the ship goes.
 */
#include "game/flight/ControlNave.h"

#include "engine/audio/audio_system.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/render_system.h"
#include "engine/render/ui.h"
#include "engine/tween/tween_system.h"
#include "game/flight/BarraNave.h"
#include "game/shared/FlightScore.h"
#include "game/shared/GameAudio.h"
#include "game/shared/SceneContract.h"
#include "game/shared/SceneLookup.h"
#include "game/shared/SceneNames.h"

namespace nuko {

namespace {
constexpr const char* kClipVuelo = "Vuelo";
constexpr const char* kClipGolpe = "Golpe";
constexpr float kDespegue = 2;   // climb off the floor
constexpr float kRebote = -1;    // pushed down off the ceiling
}  // namespace

// ---- creation

void ControlNave::awake() {
    if (!AnimNave) AnimNave = get<eng::AnimatedSprite>();
    if (eng::Object* title = SpriteBonus.get()) title->setActive(false);
    // The copy must come before the zeroing. A countdown run again zeroes only Velocidad, so "Go"
    // still restores the scene's speed.
    VelocidadAuxiliar = Velocidad;
    Velocidad = 0;
}

// The ship comes before the stage's frame: what it finds there it finds once everything is up.
void ControlNave::start() {
    eng::World& w = world();
    ScriptBarra = findOn<BarraNave>(w, ObjectNames::SliderFuel);
    FundidoNegro = findOn<eng::UiImage>(w, ObjectNames::FundidoNegro);
    TextoCuentaAtras = findOn<eng::UiImage>(w, ObjectNames::CountDownText);
    if (eng::UiImage* img = TextoCuentaAtras.get()) {
        img->sprite = {};
        img->setEnabled(false);
    }
    ComenzarCuentaAtras();
}

// ---- countdown

void ControlNave::ComenzarCuentaAtras() {
    Velocidad = 0;
    Started = false;
    // A call during a countdown replaces the running one; two at once would both change the image,
    // play the sounds and release the ship.
    stopRoutine(&ControlNave::WaitToStart);
    startRoutine(&ControlNave::WaitToStart);
}

// "Go" comes 0.6 + 1.8 + 3 = 5.4 s after the start, or 3.6 s on a boss stage, which skips the
// title and its wait.
eng::Routine ControlNave::WaitToStart() {
    IsCountDown = true;
    co_await eng::Seconds(kAntesDeContar);
    if (!IsBoss) {
        if (eng::Object* title = SpriteBonus.get()) {
            title->setActive(true);
            if (auto* anim = title->get<eng::AnimatedSprite>()) anim->restart(anim->defaultClip);
        }
        co_await eng::Seconds(kTitulo);
        if (eng::Object* title = SpriteBonus.get()) title->setActive(false);
    }
    for (const eng::SpriteRef* number : {&sprite3, &sprite2, &sprite1}) {
        showCountdown(*number);
        playSound(0);
        co_await eng::Seconds(1);
    }

    // Go.
    eng::World& w = world();
    showCountdown(spriteGo);
    playSound(1);
    if (auto* pause = findOn<eng::UiElement>(w, ObjectNames::Pause)) pause->setEnabled(true);
    Started = true;
    Velocidad = VelocidadAuxiliar;
    // Music that is already playing is left alone, so a countdown run again does not start the
    // track over.
    if (auto* render = w.findSystem<eng::RenderSystem>())
        if (eng::Camera* cam = render->mainCamera())
            if (auto* music = cam->object().get<eng::AudioSource>())
                if (!music->isPlaying()) music->play();
    // Enabling the bar runs its onEnable, which starts the drain; the bar itself sees to it that
    // this happens once.
    if (BarraNave* bar = ScriptBarra.get()) bar->setEnabled(true);
    if (eng::Object* s = ScriptScore.get())
        if (auto* score = s->get<FlightScore>()) score->ComenzarScore();
    // The ship already flies during this second; the wait only keeps the "Go" image up and
    // IsCountDown set.
    co_await eng::Seconds(1);

    IsCountDown = false;
    // The countdown image is done with for good (a countdown run again shows nothing).
    if (eng::UiImage* img = TextoCuentaAtras.get()) {
        img->setEnabled(false);
        w.destroy(&img->object());
    }
}

void ControlNave::showCountdown(const eng::SpriteRef& s) {
    if (eng::UiImage* img = TextoCuentaAtras.get()) {
        img->sprite = s;
        img->setEnabled(true);
    }
}

void ControlNave::playSound(std::size_t index) {
    // An index past the end of the list plays nothing, so a scene with fewer sounds still counts
    // down.
    if (index < SonidoCuentaAtras.size()) playAtCamera(world(), SonidoCuentaAtras[index]);
}

// ---- every frame

void ControlNave::update() {
    const float dt = world().deltaTime();
    if (Started) {
        // Every state but Centro adds the extra speed, the push off the floor or ceiling included:
        // a ship at 8 goes forward at 13.3 while it climbs at 14.
        float v = Velocidad, vy = 0;
        if (PosicionNave != Posicion::Centro) {
            v += kExtraGiro;
            vy = ValorY;
        }
        object().translate(eng::Vec3{v, vy, 0} * dt);  // along its own, tilted axes
        // Touches are read after the move, so a new direction moves the ship from the next frame
        // on.
        if (tactil_) ControlarVuelo();
    }
    // The fade does not wait for the countdown. At 1.2 per second it takes about 0.83 s; the clamp
    // makes the last step write an alpha of exactly 0 even when tparam overshoots 1.
    if (Fundido) {
        tparam += 1.2f * dt;
        alpha = 1 - eng::clamp01(tparam);
        if (eng::UiImage* img = FundidoNegro.get()) img->color.a = alpha;
        if (tparam >= 1) Fundido = false;
    }
}

void ControlNave::ControlarVuelo() {
    const auto& touches = world().system<eng::InputSystem>().touches();
    if (touches.empty()) {
        tilt(0, kTiempoNivel);
        // ValorY may keep its old value here, because update ignores it while the state is Centro.
        PosicionNave = Posicion::Centro;
        return;
    }
    // With several fingers down, the last entry of the list decides.
    const eng::Touch& last = touches.back();
    // A touch exactly on the middle matches neither branch below and leaves the previous state and
    // tilt request in force.
    const float half = float(world().system<eng::InputSystem>().screenWidth() / 2);
    if (last.position.x < half) {
        PosicionNave = Posicion::Arriba;
        ValorY = kSubida;
        tilt(kInclinacion, kTiempoGiro);
    } else if (last.position.x > half) {
        PosicionNave = Posicion::Abajo;
        ValorY = -kSubida;
        tilt(-kInclinacion, kTiempoGiro);
    }
}

void ControlNave::tilt(float degrees, float seconds) {
    // Asked for every frame: the same request leaves the running tween alone.
    eng::rotateTo(object(), {0, 0, degrees}, {.time = seconds, .easing = "easeinoutsine"});
}

// The ship is moved by its transform; its body is there for the floor and the ceiling to meet
// it, and keeps nothing of what the solver gives it.
void ControlNave::fixedUpdate() {
    if (auto* body = get<eng::RigidBody>()) {
        body->velocity = {};
        body->angularVelocity = 0;
    }
}

// Ends the climb or dive only. Velocidad is untouched, so a ship that has started goes on flying
// forward.
void ControlNave::stopMotion() {
    PosicionNave = Posicion::Centro;
    ValorY = 0;
}

// ---- floor and ceiling

void ControlNave::onCollisionEnter(const eng::Collision& c) {
    const eng::Object& other = c.object();
    if (!other.compareTag(Tags::Suelo) && !other.compareTag(Tags::Techo)) return;
    // The tween has to stop before the angles are set, or it would go on turning the ship away
    // from level.
    eng::stopTween(object(), eng::TweenKind::Rotate);
    object().setEulerAngles({0, 0, 0});
    PosicionNave = Posicion::Centro;
}

// Because update moves the ship before it reads the touches, the state set here drives the next
// move even while a finger asks for the opposite direction.
void ControlNave::onCollisionStay(const eng::Collision& c) {
    const eng::Object& other = c.object();
    eng::Object& me = object();
    if (other.compareTag(Tags::Suelo)) {
        PosicionNave = Posicion::Arriba;
        ValorY = kDespegue;
    } else if (other.compareTag(Tags::Techo)) {
        PosicionNave = Posicion::Abajo;
        ValorY = kRebote;
        eng::Vec3 p = me.position();
        // Besides the slow downward speed, each callback at the ceiling shifts the ship down a
        // whole unit and puts it at z 0.
        me.setPosition({p.x, p.y + kRebote, 0});
    } else {
        eng::Vec3 p = me.position();
        me.setPosition({p.x, p.y + ValorY, 0});
    }
}

void ControlNave::onCollisionExit(const eng::Collision& c) {
    const eng::Object& other = c.object();
    // Ends the push once contact is lost; a finger still held sets the state again at the next
    // reading of the touches.
    if (other.compareTag(Tags::Suelo) || other.compareTag(Tags::Techo)) PosicionNave = Posicion::Centro;
}

// ---- hit

void ControlNave::AnimarColision() {
    // A new hit drops the earlier routine, whose ending would otherwise switch to the flight clip
    // in the middle of the new hit clip.
    stopRoutine(&ControlNave::Golpe);
    startRoutine(&ControlNave::Golpe);
}

eng::Routine ControlNave::Golpe() {
    eng::AnimatedSprite* anim = AnimNave.get();
    if (!anim) co_return;
    anim->restart(kClipGolpe);
    co_await eng::WaitForClipEnd(*anim);
    // Fetched again after the wait, since the sprite may have gone while the clip played.
    if (eng::AnimatedSprite* a = AnimNave.get()) a->play(kClipVuelo);
}

ENG_REGISTER(ControlNave, ENG_METHOD(ControlNave, AnimarColision), ENG_METHOD(ControlNave, CancelarVelocidad),
             ENG_METHOD(ControlNave, ComenzarCuentaAtras), ENG_METHOD(ControlNave, WaitToStart),
             ENG_METHOD(ControlNave, Golpe));
NUKO_LOOKS_UP(ControlNave, byName(ObjectNames::SliderFuel), byName(ObjectNames::CountDownText),
              byName(ObjectNames::FundidoNegro), byName(ObjectNames::Pause));

}  // namespace nuko
