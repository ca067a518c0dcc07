/*
 * Moves enemies along simple paths. The height-curve movers advance tparam with time, turn it into
 * a height through an easing function and place the object there, between a base and a top
 * measured by medir; BerpTween and BoteTween also shoot at Nuko. The others trail a leader over
 * breadcrumbs, steer a rigid body towards a height, zigzag a worm or pulse an object's size.
 * Several of them wait to be seen, or for a delay to set Started, before they move.
 */
#include "game/enemies/MotionPaths.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <numbers>
#include <string>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/animated_sprite.h"
#include "engine/tween/tween_system.h"
#include "game/core/ExplosionRevivir.h"
#include "game/shared/GameAudio.h"
#include "game/weapons/DisparoEnemigo.h"

namespace nuko {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

float clamp01(float w) { return std::clamp(w, 0.f, 1.f); }
// The weight is clamped, not the input of the curve, so the result stays between s and e: from 2
// to 6, a weight of 1.5 gives 6.
float lerpClamped(float s, float e, float w) { return s + (e - s) * clamp01(w); }

// Puts a height-curve enemy at (x + step, height, 0).
void colocar(eng::Object& o, float paso, float altura) { o.setPosition({o.position().x + paso, altura, 0}); }

// The flag belongs to the caller, so a problem met again on later frames is reported once and does
// not flood the error stream.
void avisar(bool& avisado, const eng::Object& o, const char* clase, const char* que) {
    if (avisado) return;
    avisado = true;
    std::cerr << "nuko: " << clase << " on '" << o.name() << "': " << que << "\n";
}

// Plays the object's sprite animation: its default clip, else its first one.
void reproducir(eng::Object* o) {
    auto* sprite = o ? o->get<eng::AnimatedSprite>() : nullptr;
    if (!sprite) return;
    const std::string clip = !sprite->defaultClip.empty() ? sprite->defaultClip
                             : sprite->clips.empty()      ? std::string()
                                                          : sprite->clips.front().name;
    if (!clip.empty()) sprite->play(clip);
}

// (-v, Nuko's y - the shooter's y, 0), with the scene's Nuko when it gives one.
eng::Vec3 apuntar(eng::World& world, const eng::ObjectRef& nuko, eng::Vec3 desde, float v) {
    // The height difference is used whole as vertical speed, without normalising, so the shot
    // would reach Nuko's height after one second whatever v is.
    if (nuko) return {-v, nuko->position().y - desde.y, 0};
    return velocidadApuntada(world, desde, v);
}

}  // namespace

// v itself is not clamped, so the curve turns back after 1: v = 1 gives weight 1, v = 1.25 about
// 0.78, and v = 1.5 gives 0. Beyond that the weight is negative and is held at 0. HermiteTween
// relies on this for its way down.
float smoothstepEase(float s, float e, float v) { return lerpClamped(s, e, v * v * (3 - 2 * v)); }

// Running v from 0 to 2 makes one full hop: the weight is 0 at the start, 1 at v = 1 and 0 again
// at v = 2. Slightly past 2 the sine is negative and the clamp holds the base height.
float sineEase(float s, float e, float v) { return lerpClamped(s, e, std::sin(v * kPi * 0.5f)); }

// Starts at 0 and ends at exactly 1, but passes 1 on the way: at v = 0.5 the weight is already
// about 1.05. Input outside 0 to 1 is clamped first, which also keeps the base of the power from
// going negative.
float springWeight(float v) {
    const float w = clamp01(v);
    return (std::sin(w * kPi * (0.2f + 2.5f * w * w * w)) * std::pow(1 - w, 2.2f) + w) * (1 + 1.2f * (1 - w));
}

// Deliberately without lerpClamped, which would cut off the overshoot that makes the spring.
float springEase(float s, float e, float v) { return s + (e - s) * springWeight(v); }

// The base is the object's height at the moment of the call, so call it before the curve starts
// moving the object.
void CurvaAltura::medir(float subida) {
    ValorYAux = object().position().y;
    ValorYMax = ValorYAux + subida;
}

// ---------------------------------------------------------------------------------- BerpTween

void BerpTween::onBecameVisible() {
    setEnabled(true);
    playAtCamera(world(), ClipStart);
    reproducir(&object());
    Started = true;
    medir(Altura);
}

void BerpTween::update() {
    if (!Started) return;
    // One rise per appearance. When tparam reaches 1 the burst starts and Started stops further
    // updates. ValorY was computed before the reset, so the last placement still lands on
    // ValorYMax.
    tparam += kRapidez * world().deltaTime();
    ValorY = springEase(ValorYAux, ValorYMax, tparam);
    if (tparam >= 1) {
        startRoutine(&BerpTween::Disparo);
        Started = false;
        tparam = 0;
    }
    colocar(object(), Velocidad, ValorY);
}

eng::Routine BerpTween::Disparo() {
    for (int i = 0; i < kDisparos; ++i) {
        // The wait comes before each shot but the first, so the burst opens at once. Position and
        // aim are read again after it and follow whatever moved meanwhile.
        if (i > 0) co_await eng::Seconds(kEntreDisparos);
        const eng::Vec3 aqui = object().position();
        playAtCamera(world(), AudioDisparo);
        // All three go together, 1 s after the last.
        const double vida = (kDisparos - 1 - i) * kEntreDisparos + kVidaTrasUltimo;
        crearDisparoEnemigo(world(), Proyectile, aqui, apuntar(world(), Nuko, aqui, ProyectileVelocity), vida,
                            &object());
    }
}

void BerpTween::Disparar() { startRoutine(&BerpTween::Disparo); }

ENG_REGISTER(BerpTween, ENG_METHOD(BerpTween, Disparar), ENG_METHOD(BerpTween, Disparo));

// ---------------------------------------------------------------------------------- BoteTween

float BoteTween::altura(int i) {
    // DelaySalto steps the index through 0 to 2 however many heights the scene supplies, hence the
    // bounds check.
    if (i >= 0 && i < int(Altura.size())) return Altura[std::size_t(i)];
    avisar(avisado_, object(), "BoteTween", "Altura needs three heights; a missing one counts as 0");
    return 0;
}

void BoteTween::awake() {
    setEnabled(false);
    // Measured once at creation, unlike BerpTween, so later appearances keep the same base height.
    medir(altura(IndiceAltura));
}

void BoteTween::onBecameVisible() {
    playAtCamera(world(), ClipStart);
    setEnabled(true);
    reproducir(AnimacionSprite ? AnimacionSprite.get() : &object());
    startRoutine(&BoteTween::Delay);
}

void BoteTween::onBecameInvisible() {
    eng::Object* o = AnimacionSprite ? AnimacionSprite.get() : &object();
    if (auto* sprite = o->get<eng::AnimatedSprite>()) sprite->stop();
    setEnabled(false);
}

eng::Routine BoteTween::Delay() {
    co_await eng::Seconds(TiempoEspera);
    Started = true;
}

void BoteTween::update() {
    if (!Started || IsPause) return;
    tparam += TiempoAnimacion * world().deltaTime();
    // ValorYMax already includes the current height and it is added again here, so the hop peaks
    // at twice that height: base 1 and height 2 give a ValorYMax of 3 and a peak of 5.
    ValorY = sineEase(ValorYAux, ValorYMax + altura(IndiceAltura), tparam);
    colocar(object(), Velocidad, ValorY);
    // Fires at the top of the hop. Disparo holds back further shots on the frames while tparam
    // runs from 1 to 2.
    if (tparam >= 1 && !Disparo) {
        disparar();
        Disparo = true;
    }
    // The hop has landed. Started stays false until DelaySalto has waited and chosen the next
    // height.
    if (tparam >= 2) {
        startRoutine(&BoteTween::DelaySalto);
        Started = false;
        tparam = 0;
        Disparo = false;
    }
}

void BoteTween::disparar() {
    const eng::Vec3 aqui = object().position();
    playAtCamera(world(), AudioDisparo);
    crearDisparoEnemigo(world(), Proyectile, aqui, apuntar(world(), Nuko, aqui, ProyectileVelocity), kVidaDisparo,
                        &object());
}

eng::Routine BoteTween::DelaySalto() {
    co_await eng::Seconds(kDescanso);
    if (IndiceAltura <= 2) {
        ++IndiceAltura;
        Started = true;
    }
    // Must be a second test and not an else, since it catches the increment just made. The index
    // goes 0, 1, 2 and then back to 0 with Started false, so after three hops the enemy rests
    // until Delay runs again.
    if (IndiceAltura > 2) {
        IndiceAltura = 0;
        Started = false;
    }
    ValorYMax = ValorYAux + altura(IndiceAltura);
}

ENG_REGISTER(BoteTween, ENG_METHOD(BoteTween, Delay), ENG_METHOD(BoteTween, DelaySalto));

// ---------------------------------------------------------------------------------- BoteNormal

void BoteNormal::onBecameVisible() {
    setEnabled(true);
    Started = true;
    medir(Altura);
}

void BoteNormal::update() {
    if (!Started) return;
    tparam += TiempoAnimacion * world().deltaTime();
    // Peaks at twice Altura above the base, as ValorYMax already holds it once.
    ValorY = sineEase(ValorYAux, ValorYMax + Altura, tparam);
    colocar(object(), Velocidad, ValorY);
    // The next hop follows without a pause, unlike BoteTween.
    if (tparam >= 2) tparam = 0;
}

ENG_REGISTER(BoteNormal);

// ---------------------------------------------------------------------------------- HermiteTween

void HermiteTween::awake() {
    setEnabled(false);
    medir(Altura);
}

void HermiteTween::onBecameVisible() {
    setEnabled(true);
    if (auto* blast = get<ExplosionRevivir>()) blast->EnPantalla = true;
    startRoutine(&HermiteTween::Delay);
}

eng::Routine HermiteTween::Delay() {
    TiempoEspera += kEsperaExtra;
    co_await eng::Seconds(TiempoEspera);
    Started = true;
}

void HermiteTween::update() {
    // colocar adds Velocidad on each call whatever deltaTime is, so a stopped clock has to be
    // tested or the enemy would keep sliding.
    if (!Started || IsPause || IsRevivir || world().timeScale() == 0) return;
    tparam += TiempoAnimacion * world().deltaTime();
    ValorY = smoothstepEase(ValorYAux, ValorYMax + Altura, tparam);
    colocar(object(), Velocidad, ValorY);
    // The curve is back at the base at 1.5, so the last quarter of each cycle is level flight.
    if (tparam >= 2) tparam = 0;
}

ENG_REGISTER(HermiteTween, ENG_METHOD(HermiteTween, Delay));

// ---------------------------------------------------------------------------------- MoveToLeader

void MoveToLeader::start() {
    if (!head) {
        avisar(avisado_, object(), "MoveToLeader", "no head to follow");
        return;
    }
    breadcrumbs.clear();
    breadcrumbs.push_back(head->position());
    // Crumb i is the place of whatever goes ahead of segment i: three segments start with head,
    // segment 0, segment 1. Writing i + 1 < size avoids the unsigned wraparound of size - 1 on an
    // empty list.
    for (std::size_t i = 0; i + 1 < segments.size(); ++i)
        breadcrumbs.push_back(segments[i] ? segments[i]->position() : head->position());
    prevHeadPosition = head->position();
}

void MoveToLeader::update() {
    if (!head) return;
    const eng::Vec3 cabeza = head->position();
    const float m = eng::distance(prevHeadPosition, cabeza);
    headDisplacement += m;
    // Dropping the oldest crumb for each new one keeps their number constant. With a spacing of 1
    // and steps of 0.4 the third step (1.2) lays a crumb, and the count restarts at 0.
    if (headDisplacement >= segmentSpacing && !breadcrumbs.empty()) {
        breadcrumbs.pop_back();
        breadcrumbs.insert(breadcrumbs.begin(), cabeza);
        headDisplacement = 0;
    }
    // Segments advance by the same distance as the head, so they stop when it stops.
    if (m > 0) {
        const std::size_t n = std::min(segments.size(), breadcrumbs.size());
        for (std::size_t i = 0; i < n; ++i) {
            eng::Object* s = segments[i].get();
            if (!s) continue;
            const eng::Vec3 hacia = breadcrumbs[i] - s->position();
            // Compares squared distances, and skips a segment already at its crumb, where the
            // direction would be meaningless.
            if (hacia.dot(hacia) > kCerca2) s->setPosition(s->position() + hacia.normalized() * m);
        }
    }
    prevHeadPosition = cabeza;
}

ENG_REGISTER(MoveToLeader);

// ---------------------------------------------------------------------------------- PerseguirBlanco

void PerseguirBlanco::start() {
    if (!get<eng::RigidBody>()) avisar(avisado_, object(), "PerseguirBlanco", "needs a rigid body");
}

void PerseguirBlanco::update() {
    auto* cuerpo = get<eng::RigidBody>();
    if (!cuerpo) return;
    if (Disparo) {
        cuerpo->velocity = {kVelocidadX, 0, 0};
        return;
    }
    // The further from NuevoY, the faster the return: at height 5 with NuevoY 2 the vertical speed
    // is -3, and it fades as the gap closes.
    DistanciaY = object().position().y - NuevoY;
    cuerpo->velocity = {kVelocidadX, -DistanciaY, 0};
}

void PerseguirBlanco::ActivarDisparo() {
    Disparo = true;
    startRoutine(&PerseguirBlanco::FinDisparo);
}

eng::Routine PerseguirBlanco::FinDisparo() {
    co_await eng::Seconds(kDuracionDisparo);
    Disparo = false;
}

void PerseguirBlanco::NuevaPosicion(float ValorY) { NuevoY = ValorY; }

ENG_REGISTER(PerseguirBlanco, ENG_METHOD(PerseguirBlanco, ActivarDisparo), ENG_METHOD(PerseguirBlanco, NuevaPosicion),
             ENG_METHOD(PerseguirBlanco, FinDisparo));

// ---------------------------------------------------------------------------------- MoverGusano

float pingPong(float t, float length) {
    // Written as a negation so that NaN is caught along with zero and negative lengths, keeping a
    // zero divisor out of fmod.
    if (!(length > 0)) return 0;
    // A triangle wave between 0 and length: with length 3, t = 2 gives 2, t = 4 gives 2 again on
    // the way down, and t = 6 gives 0.
    return length - std::abs(std::fmod(std::abs(t), 2 * length) - length);
}

void MoverGusano::ActivarGusano() {
    _startYposition = kAlturaBase;
    Started = true;
}

void MoverGusano::update() {
    if (!Started) return;
    // Follows the world clock and not the time since activation, so the worm can start anywhere in
    // its zigzag, between kAlturaBase and kAlturaBase + zigZagDistance.
    const float altura = kAlturaBase + pingPong(float(world().time()) * zigZagSpeed, zigZagDistance);
    object().setPosition({object().position().x, altura, 0});
    object().translate({movementSpeed * world().deltaTime(), 0, 0});
}

void MoverGusano::onBecameInvisible() {
    // Removes the object named by Gusano; when that is unset, nothing is destroyed.
    if (Gusano) world().destroy(Gusano.get());
}

ENG_REGISTER(MoverGusano, ENG_METHOD(MoverGusano, ActivarGusano));

// ---------------------------------------------------------------------------------- size pulses

namespace {
void pulsoTamanyo(eng::Object& o, float x, float y, float tiempo) {
    eng::scaleAdd(o, {x, y, 0}, {.time = tiempo, .easing = "easeInOutSine", .loop = "pingPong"});
}
}  // namespace

void TamanyoColaGusano::start() {
    // The other segments stay still until ActivarTweenTamanyo is called on them, directly or by
    // its registered name.
    if (IsFirst) ActivarTweenTamanyo();
}

void TamanyoColaGusano::ActivarTweenTamanyo() { pulsoTamanyo(object(), ValorX, ValorY, ValorTime); }

ENG_REGISTER(TamanyoColaGusano, ENG_METHOD(TamanyoColaGusano, ActivarTweenTamanyo));

void TamanyoMoco::onBecameVisible() {
    setEnabled(true);
    pulsoTamanyo(object(), ValorX, ValorY, ValorTime);
}

ENG_REGISTER(TamanyoMoco);

}  // namespace nuko
