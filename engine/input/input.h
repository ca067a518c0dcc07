#pragma once
// Touches, keys and tilt, sampled at the start of each frame.
//
// Positions are pixels of the logical screen (1280 x 720, origin at the bottom left, y up, as
// the game's touch code expects). The mouse is touch 0; real touch screens give real touches.
// Platforms (the SDL window, the headless script player, tests) feed raw events; the system
// turns them into per-frame touch phases.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/world.h"

namespace eng {

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

struct Touch {
    int id = 0;
    Vec2 position;       // logical pixels, y up
    Vec2 deltaPosition;  // since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// Implemented by on-screen controls so that they can be tapped by name (scripted input, tests).
class ScreenTarget {
public:
    virtual ~ScreenTarget() = default;
    // The control's centre in logical pixels, y down (as screenshots and scripts count).
    virtual bool screenCentre(Vec2& yDownPixels) const = 0;
};

class InputSystem : public System {
public:
    explicit InputSystem(World& world);

    // ---- raw events (y down, as SDL gives them; converted here)
    void touchDown(int id, Vec2 screenPixelsYDown);
    void touchMove(int id, Vec2 screenPixelsYDown);
    void touchUp(int id);
    void touchCancel(int id);
    void keyDown(const std::string& key);  // SDL key names, lower case: "space", "left shift", "a", "return"
    // Pressed (down and up) by the platform when the game goes into the background, so that a
    // level can pause itself before its clock stops.
    static constexpr const char* kBackgroundKey = "app background";
    void keyUp(const std::string& key);
    void setTilt(Vec3 acceleration) { tilt_ = acceleration; }

    // The player's keys, pressed the same way by the window and by scripted input: the key
    // itself, and for the jet-pack keys (space, w, up) and the fire keys (f, j, left or right
    // ctrl) a touch held on the middle of that half of the screen, as a finger would.
    enum class Half { Left, Right };
    static constexpr int kLeftHalfTouch = 90;
    static constexpr int kRightHalfTouch = 91;
    void pressKey(const std::string& key);
    void releaseKey(const std::string& key);
    // The touch a key or controller button holds on one half of the screen.
    void holdHalf(Half half, bool down);

    // ---- what the game reads this frame
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return int(touches_.size()); }
    bool key(const std::string& k) const { return held_.count(k) > 0; }
    bool keyPressed(const std::string& k) const { return pressed_.count(k) > 0; }   // went down this frame
    bool keyReleased(const std::string& k) const { return released_.count(k) > 0; }  // went up this frame
    Vec3 tilt() const { return tilt_; }
    int screenWidth() const { return kScreenWidth; }
    int screenHeight() const { return kScreenHeight; }

    void beginFrame(World&) override;

private:
    struct Raw {
        enum Kind { Down, Move, Up, Cancel } kind;
        int id;
        Vec2 pos;
    };
    std::vector<Raw> rawTouches_;
    std::vector<Touch> touches_;
    std::vector<std::string> rawKeys_;  // "+name" / "-name"
    std::set<std::string> held_, pressed_, released_;
    Vec3 tilt_{0, 0, -1};
};

}  // namespace eng
