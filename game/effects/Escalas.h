#pragma once
// Effects on an object's scale: a glow that swells and shrinks (AnimarLuzIntro), a pop to full
// size (AutomaticScale), a shake (ShakeCamera).

#include "engine/core/math.h"
#include "engine/core/serialize.h"
#include "game/effects/EfectoVisible.h"

namespace nuko {

// On while seen. Each time it comes into view, its scale grows by (350, 350) and back, 1.5 s
// each way, ease-in-out sine (a request like the running one is ignored, so coming back into
// view mid-swell keeps the swell it has).
class AnimarLuzIntro : public EfectoVisible {
public:
    static constexpr eng::Vec3 kCrecer{350, 350, 0};
    static constexpr float kTiempo = 1.5f;

    AnimarLuzIntro() : EfectoVisible({.encenderAlVerse = true}) {}
    ENG_NO_FIELDS(AnimarLuzIntro)

protected:
    void alVerse() override;
};

// When it starts, its scale goes to (240, 240, 240) in 0.3 s.
class AutomaticScale : public eng::Component {
public:
    static constexpr eng::Vec3 kEscala{240, 240, 240};
    static constexpr float kTiempo = 0.3f;

    void start() override;
    ENG_NO_FIELDS(AutomaticScale)
};

// When it is switched on, its scale shakes by up to (PosX, PosY) about the scale it has: the
// shake dies away over 1 s, comes back over the next, and so on while it is on. Switched off it
// stops and takes its scale back. With less shake (the player's setting) it is a third as wide.
class ShakeCamera : public eng::Component {
public:
    float PosX = 1;
    float PosY = 1;

    static constexpr float kTiempo = 1;
    static constexpr const char* kClave = "sacudida";

    void onEnable() override;
    void onDisable() override;

    ENG_FIELDS(ShakeCamera, PosX, PosY)

private:
    eng::Vec3 reposo_{1, 1, 1};
    eng::Vec2 amplitud_{};  // as the shake began (less shake is read then)
    bool sacudiendo_ = false;
};

}  // namespace nuko
