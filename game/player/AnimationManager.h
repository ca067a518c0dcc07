#pragma once
// Nuko's clips. AnimationManager turns the player controller's state changes into clip changes
// for the suit he wears; AnimationManagerIphone is the older driver that some scenes still
// carry (walk, jump, hit, shoot).

#include <string>

#include "engine/core/component.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/render/animated_sprite.h"

namespace nuko {

class AnimationManager : public eng::Component {
public:
    // States, as recorded in AnimClip.
    static constexpr int kCaminar = 0;
    static constexpr int kVolar = 1;
    static constexpr int kMorir = 2;
    static constexpr int kCaer = 3;
    static constexpr int kQuieto = 4;
    static constexpr int kCaminarArena = 5;
    static constexpr int kQuietoBurbuja = 8;

    eng::Ref<eng::AnimatedSprite> animNuko;  // on the same object
    std::string TrajeNuko;                   // "Normal", "Robot", "Mosca"; anything else plays nothing
    int AnimClip = 0;

    void awake() override;

    void Caminar();
    void Volar();
    void Morir();
    void Caer();
    void Quieto();
    void CaminarArena();
    void QuietoBurbuja();

    // The clip of a state for a suit; empty when the suit has none (an unknown suit, or a
    // state that is not in the table). "Die" is the same for every suit, known or not.
    static std::string clipFor(const std::string& suit, int state);

    ENG_FIELDS(AnimationManager, TrajeNuko, AnimClip)

private:
    // The guarded operations: nothing happens when the animator already shows the state's clip.
    void change(int state, bool guarded);
};

class AnimationManagerIphone : public eng::Component {
public:
    static constexpr int kWalk = 0;
    static constexpr int kJump = 1;
    static constexpr int kHit = 2;
    static constexpr int kShoot = 3;

    eng::Ref<eng::AnimatedSprite> anim;  // the same object's animator when the scene gives none
    int AnimClip = 0;
    float TiempoFrame = 0;  // game time until which a hit clip holds

    void awake() override;
    void update() override;

    ENG_FIELDS(AnimationManagerIphone, anim, AnimClip, TiempoFrame)

private:
    // The state of the clip the animator shows now (-1 for none of the four).
    int shownState() const;
    void shoot();
    void jump();
    void hit();
    void walk();
};

}  // namespace nuko
