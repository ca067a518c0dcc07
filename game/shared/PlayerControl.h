#pragma once
// The controller that Nuko is steered by: the on-foot controller in a level, the ship in a
// flight stage. The pause, the resume and the hearts switch it on and off through this role, so
// they work with either; what only an on-foot level does at its end (the bubble, the walk to the
// results) drives ControlNukoIphone itself.

namespace nuko {

class PlayerControl {
public:
    // Touches steer him: the pause and the end of a level turn them off, the resume on again.
    virtual void setTouchControl(bool on) = 0;
    // Death switches the controller off; the countdown switches it on again at "Go".
    virtual void setControlEnabled(bool on) = 0;
    virtual bool controlEnabled() const = 0;
    // The countdown runs again; `revive` after a paid revive (then "Go" wakes the bosses).
    virtual void restartCountdown(bool revive) = 0;
    // At rest where he stands: no motion carried over (a revive on a safe spot).
    virtual void stopMotion() = 0;

protected:
    ~PlayerControl() = default;
};

}  // namespace nuko
