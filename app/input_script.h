#pragma once
// Timed input for headless runs, one event a line (docs/input-script.md):
//   T down ID X Y | T move ID X Y | T up ID | T tap X Y | T tap-object NAME
//   T key NAME | T key-down NAME | T key-up NAME
//   after SCENE        (what follows waits for SCENE to load; its times count from then)
// T is seconds of real time since start (or since the section's scene loaded); X Y are logical
// pixels (1280 x 720), y down.

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {
class World;
class InputSystem;
}  // namespace eng

namespace nukoapp {

struct ScriptError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ScriptEvent {
    enum Kind { Down, Move, Up, Tap, TapObject, Key, KeyDown, KeyUp } kind;
    double time = 0;
    int id = 0;
    eng::Vec2 pos;
    std::string name;  // object or key
    int line = 0;
    int section = 0;   // 0: from the start; k: after the k-th "after SCENE" line
};

class InputScript {
public:
    // Throws ScriptError naming the file, line and problem.
    static InputScript parse(const std::string& text, const std::string& fileName);
    static InputScript load(const std::string& file);
    // Feeds every event due by `time` into the input system.
    void apply(double time, eng::World& world, eng::InputSystem& input);
    bool finished() const { return next_ >= events_.size(); }
    // The tap-object events that found no on-screen control, and the first of them ("file:line
    // NAME"): a run whose script missed a tap did not do what it says.
    int missedTaps() const { return missedTaps_; }
    const std::string& firstMissedTap() const { return firstMissed_; }
    const std::vector<ScriptEvent>& events() const { return events_; }

private:
    std::vector<ScriptEvent> events_;
    std::vector<std::string> sections_{""};  // the scene each section waits for
    std::size_t next_ = 0;
    int section_ = 0;           // the section being played
    double sectionStart_ = 0;   // when it began
    std::size_t loadsSeen_ = 0;  // scene loads before it began
    int nextTapId_ = 100;
    int missedTaps_ = 0;
    std::string firstMissed_;
    std::string file_;
};

}  // namespace nukoapp
