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

// What the keys and pad buttons do. Each action is held while any key bound to it is. A pad's
// buttons are keys named "pad " + SDL's button name ("pad a", "pad start", "pad dpup",
// "pad lefttrigger"); its left stick pushed far enough is "pad leftstick up" and so on.
enum class Action { Fly, Fire, Pause, Up, Down, Left, Right, Accept, Back };
constexpr int kActionCount = 9;

struct Bindings {
    std::vector<std::string> keys[kActionCount];
    std::vector<std::string>& operator[](Action a) { return keys[int(a)]; }
    const std::vector<std::string>& operator[](Action a) const { return keys[int(a)]; }
    static Bindings defaults();
    bool operator==(const Bindings&) const = default;
};

bool isPadKey(const std::string& key);
// A key name the keyboard or a pad can give: SDL's key names, "pad " + SDL's button names, the
// triggers and the left stick's four ways.
bool knownKeyName(const std::string& key);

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

    // ---- bindings
    void setBindings(const Bindings& b);
    const Bindings& bindings() const { return bindings_; }
    // The fly and fire actions hold a touch on the middle of their half of the screen, as a
    // finger would. The UI never takes these touches: keys press buttons through focus.
    static constexpr int kFlyTouch = 90;
    static constexpr int kFireTouch = 91;
    static bool isKeyTouch(int id) { return id == kFlyTouch || id == kFireTouch; }
    // Holds the fly (left half) or fire (right half) touch from code, as a held key would (the
    // autoplay pilot's fingers).
    enum class Half { Left, Right };
    void holdHalf(Half half, bool down) { (half == Half::Left ? holdLeft_ : holdRight_) = down; }

    // The next key that goes down (of a pad when `pad`, of the keyboard otherwise) is kept for
    // takeCaptured() instead of reaching the game; a key of the other kind ends the wait with
    // nothing.
    void captureNextKey(bool pad);
    bool capturing() const { return capture_ != Capture::None; }
    void cancelCapture() { capture_ = Capture::None; }
    // The captured key (once), or "" while none; `ended` is set when the wait is over.
    std::string takeCaptured(bool* ended = nullptr);

    // ---- what the game reads this frame
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return int(touches_.size()); }
    bool key(const std::string& k) const { return held_.count(k) > 0; }
    bool keyPressed(const std::string& k) const { return pressed_.count(k) > 0; }   // went down this frame
    bool keyReleased(const std::string& k) const { return released_.count(k) > 0; }  // went up this frame
    Vec3 tilt() const { return tilt_; }
    bool held(Action a) const;
    bool pressed(Action a) const;
    // The keys that pressed `a` this frame read as not pressed for the rest of the frame (for
    // anything: a Back the UI took does not pause the level under it too).
    void consume(Action a);
    // Some key or pad button went down this frame (a player using them, not the pointer).
    bool anyKeyPressed() const { return !pressed_.empty(); }
    // The developer's weapon keys (1 to 6, Tab) work only when the game was started with them.
    void setCheatKeys(bool on) { cheatKeys_ = on; }
    bool cheatKeys() const { return cheatKeys_; }
    int screenWidth() const { return kScreenWidth; }
    int screenHeight() const { return kScreenHeight; }

    void beginFrame(World&) override;

private:
    void sampleKeys();
    std::set<std::string> swallowed_;  // captured keys: their release is not the game's either
    struct Raw {
        enum Kind { Down, Move, Up, Cancel } kind;
        int id;
        Vec2 pos;
    };
    std::vector<Raw> rawTouches_;
    std::vector<Touch> touches_;
    std::vector<std::string> rawKeys_;  // "+name" / "-name"
    // What waits for the next frame, gathered here and traded with the raw lists: neither
    // allocates in steady play.
    std::vector<Raw> laterTouches_;
    std::vector<std::string> laterKeys_;
    std::set<std::string> held_, pressed_, released_;
    Vec3 tilt_{0, 0, -1};
    Bindings bindings_ = Bindings::defaults();
    bool flyTouch_ = false, fireTouch_ = false;
    bool holdLeft_ = false, holdRight_ = false;
    enum class Capture { None, Keyboard, Pad } capture_ = Capture::None;
    std::string captured_;
    bool captureEnded_ = false;
    bool cheatKeys_ = false;
};

}  // namespace eng
