#include "game/player/AnimationManager.h"

#include <limits>

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/shared/SaveData.h"
#include "game/weapons/DisparoSelectivoIphone.h"

namespace nuko {

// About the "already in this state" test of the guarded operations (Volar, Caer, Quieto,
// CaminarArena, QuietoBurbuja; Caminar and Morir have none):
// our animator has no numeric clip ids, only clip names and a fixed default clip. Comparing the
// default clip would make an operation whose clip happens to be the scene's default clip never
// play again, and comparing AnimClip goes wrong as soon as anything else plays a clip on the
// animator. So the test reads the animator itself: an operation does nothing (no clip, no state
// recorded, no callback cleared) when the animator already shows that operation's clip for the
// current suit. The older driver below reads its states the same way.

std::string AnimationManager::clipFor(const std::string& suit, int state) {
    if (state == kMorir) return "Die";
    struct Row {
        int state;
        const char* normal;
        const char* robot;
        const char* mosca;
    };
    static constexpr Row kTable[] = {
        {kCaminar, "Walk", "WalkRobot", "WalkMosca"},
        {kVolar, "Fly", "FlyRobot", "FlyMosca"},
        {kCaer, "Fall", "FallRobot", "FallMosca"},
        {kQuieto, "Idle", "IdleRobot", "IdleMosca"},
        {kCaminarArena, "DesiertoWalk", "WalkRobot", "WalkMosca"},
        {kQuietoBurbuja, "IdleBurbuja", "IdleRobot", "IdleMosca"},
    };
    for (const Row& r : kTable) {
        if (r.state != state) continue;
        if (suit == Suits::Normal) return r.normal;
        if (suit == Suits::Robot) return r.robot;
        if (suit == Suits::Mosca) return r.mosca;
        return {};
    }
    return {};
}

void AnimationManager::awake() {
    animNuko = get<eng::AnimatedSprite>();
    SaveData save(world());
    if (save.has(SaveKeys::TrajeNuko)) TrajeNuko = save.get(SaveKeys::TrajeNuko);
}

void AnimationManager::change(int state, bool guarded) {
    const std::string clip = clipFor(TrajeNuko, state);
    eng::AnimatedSprite* a = animNuko.get();
    if (guarded && a && !clip.empty() && a->currentClip() == clip) return;
    if (a && !clip.empty()) {
        if (state == kQuieto) a->play("Idle");  // the plain idle first, whatever the suit
        a->play(clip);
    }
    AnimClip = state;
    if (a) a->onComplete = nullptr;
}

void AnimationManager::Caminar() { change(kCaminar, false); }
void AnimationManager::Volar() { change(kVolar, true); }
void AnimationManager::Morir() { change(kMorir, false); }
void AnimationManager::Caer() { change(kCaer, true); }
void AnimationManager::Quieto() { change(kQuieto, true); }
void AnimationManager::CaminarArena() { change(kCaminarArena, true); }
void AnimationManager::QuietoBurbuja() { change(kQuietoBurbuja, true); }

ENG_REGISTER(AnimationManager, ENG_METHOD(AnimationManager, Caminar), ENG_METHOD(AnimationManager, Volar),
             ENG_METHOD(AnimationManager, Morir), ENG_METHOD(AnimationManager, Caer),
             ENG_METHOD(AnimationManager, Quieto), ENG_METHOD(AnimationManager, CaminarArena),
             ENG_METHOD(AnimationManager, QuietoBurbuja));

// ---- the older driver

void AnimationManagerIphone::awake() {
    if (!anim) anim = get<eng::AnimatedSprite>();
}

int AnimationManagerIphone::shownState() const {
    const eng::AnimatedSprite* a = anim.get();
    if (!a) return -1;
    const std::string& c = a->currentClip();
    if (c == "Walk") return kWalk;
    if (c == "Jump") return kJump;
    if (c == "Hit") return kHit;
    if (c == "Shoot") return kShoot;
    return -1;
}

void AnimationManagerIphone::update() {
    if (!anim) return;
    switch (AnimClip) {
        case kWalk: walk(); break;
        case kJump: jump(); break;
        case kHit: hit(); break;
        case kShoot: shoot(); break;
        default: break;
    }
}

void AnimationManagerIphone::shoot() {
    anim->play("Shoot");
    AnimClip = kShoot;
}

void AnimationManagerIphone::jump() {
    if (shownState() == kJump || !(world().time() > TiempoFrame)) return;
    anim->play("Jump");
    AnimClip = kJump;
    anim->onComplete = nullptr;
}

void AnimationManagerIphone::hit() {
    if (shownState() == kHit || !(world().time() > TiempoFrame)) return;
    anim->play("Hit");
    AnimClip = kHit;
    anim->onComplete = nullptr;
    TiempoFrame = float(world().time() + 0.8);
}

void AnimationManagerIphone::walk() {
    const double now = world().time();
    // The weapon controller's time of its last shot's hold; without one Nuko is never shooting.
    double tiempoDisparo = -std::numeric_limits<double>::infinity();
    if (auto* weapon = get<DisparoSelectivoIphone>()) tiempoDisparo = weapon->TiempoDisparo;
    const int shown = shownState();
    if (shown == kWalk || !(now > TiempoFrame)) {
        if (!(shown == kShoot && now > tiempoDisparo)) return;
    }
    if (!(tiempoDisparo < now)) {
        shoot();
        return;
    }
    anim->play("Walk");
    AnimClip = kWalk;
    anim->onComplete = nullptr;
}

ENG_REGISTER(AnimationManagerIphone);

}  // namespace nuko
