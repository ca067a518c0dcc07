/*
 * Turns raw touch and key events into the state the game reads for one frame. Event calls only
 * append to lists, in arrival order; beginFrame then applies them, resolving keys first because
 * held actions add touch events of their own. An end that arrives in the same frame as its
 * beginning is carried to the next frame, so the game sees both. Bindings map actions to key
 * names, and the action queries look those names up in the sets filled by sampleKeys.
 */
#include "engine/input/input.h"

#include <SDL2/SDL_gamecontroller.h>
#include <SDL2/SDL_keyboard.h>

#include <algorithm>
#include <utility>

namespace eng {

InputSystem::InputSystem(World&) {
    // Room for more fingers and keys than a frame sees; the lists keep it from frame to frame.
    constexpr std::size_t kRoom = 16;
    rawTouches_.reserve(kRoom);
    laterTouches_.reserve(kRoom);
    touches_.reserve(kRoom);
    rawKeys_.reserve(kRoom);
    laterKeys_.reserve(kRoom);
}

Bindings Bindings::defaults() {
    Bindings b;
    b[Action::Fly] = {"space", "w", "up", "pad a", "pad leftshoulder"};
    b[Action::Fire] = {"f", "j", "left ctrl", "right ctrl", "pad x", "pad rightshoulder", "pad righttrigger"};
    b[Action::Pause] = {"escape", "pad start"};
    b[Action::Up] = {"up", "pad dpup", "pad leftstick up"};
    b[Action::Down] = {"down", "pad dpdown", "pad leftstick down"};
    b[Action::Left] = {"left", "pad dpleft", "pad leftstick left"};
    b[Action::Right] = {"right", "pad dpright", "pad leftstick right"};
    b[Action::Accept] = {"return", "keypad enter", "space", "pad a"};
    b[Action::Back] = {"escape", "backspace", "pad b"};
    return b;
}

// Searching backwards from position 0 can only match at the start, so this is a prefix test that
// doesn't scan the string.
bool isPadKey(const std::string& key) { return key.rfind("pad ", 0) == 0; }

bool knownKeyName(const std::string& key) {
    if (!isPadKey(key)) return !key.empty() && SDL_GetKeyFromName(key.c_str()) != SDLK_UNKNOWN;
    const std::string b = key.substr(4);
    // SDL's button lookup doesn't cover axes, so the triggers and stick directions are matched
    // here first.
    static const char* const kAxes[] = {"lefttrigger", "righttrigger", "leftstick up", "leftstick down",
                                        "leftstick left", "leftstick right"};
    for (const char* a : kAxes)
        if (b == a) return true;
    return SDL_GameControllerGetButtonFromString(b.c_str()) != SDL_CONTROLLER_BUTTON_INVALID;
}

void InputSystem::setBindings(const Bindings& b) { bindings_ = b; }

bool InputSystem::held(Action a) const {
    for (const auto& k : bindings_[a])
        if (held_.count(k)) return true;
    return false;
}

bool InputSystem::pressed(Action a) const {
    for (const auto& k : bindings_[a])
        if (pressed_.count(k)) return true;
    return false;
}

// Works on key names, not on the action: by default "escape" is bound to both Back and Pause, so
// consuming Back also clears Pause. held_ is untouched, so held() still answers true.
void InputSystem::consume(Action a) {
    for (const auto& k : bindings_[a]) pressed_.erase(k);
}

void InputSystem::captureNextKey(bool pad) {
    capture_ = pad ? Capture::Pad : Capture::Keyboard;
    captured_.clear();
    captureEnded_ = false;
}

// Reading resets both the name and the ended flag, so a second call gives an empty string and
// false.
std::string InputSystem::takeCaptured(bool* ended) {
    if (ended) *ended = captureEnded_;
    captureEnded_ = false;
    return std::exchange(captured_, std::string());
}

namespace {
// Flips about the screen height of 720: y 100 from the top becomes 620 from the bottom.
Vec2 yUp(Vec2 p) { return {p.x, float(kScreenHeight) - p.y}; }
}  // namespace

void InputSystem::touchDown(int id, Vec2 p) { rawTouches_.push_back({Raw::Down, id, yUp(p)}); }
void InputSystem::touchMove(int id, Vec2 p) { rawTouches_.push_back({Raw::Move, id, yUp(p)}); }
void InputSystem::touchUp(int id) { rawTouches_.push_back({Raw::Up, id, {}}); }
void InputSystem::touchCancel(int id) { rawTouches_.push_back({Raw::Cancel, id, {}}); }
void InputSystem::keyDown(const std::string& key) { rawKeys_.push_back("+" + key); }
void InputSystem::keyUp(const std::string& key) { rawKeys_.push_back("-" + key); }

void InputSystem::beginFrame(World&) {
    sampleKeys();
    // Keys first: the fly and fire actions hold their touches from this very frame.
    auto follow = [&](bool on, bool& touching, int id, Vec2 point) {
        // Only a change adds an event, so a held action gives one Down and later one Up, with the
        // touch standing still between. The point is already y up and bypasses yUp.
        if (on == touching) return;
        touching = on;
        if (on) rawTouches_.push_back({Raw::Down, id, point});
        else rawTouches_.push_back({Raw::Up, id, {}});
    };
    follow(held(Action::Fly) || holdLeft_, flyTouch_, kFlyTouch, {kScreenWidth * 0.25f, kScreenHeight * 0.5f});
    follow(held(Action::Fire) || holdRight_, fireTouch_, kFireTouch, {kScreenWidth * 0.75f, kScreenHeight * 0.5f});
    // Touches that ended last frame are gone; the others stand still unless they move.
    std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Cancelled; });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    auto findTouch = [&](int id) -> Touch* {
        for (auto& t : touches_)
            if (t.id == id) return &t;
        return nullptr;
    };
    // A touch that begins and ends between two frames still shows as began for one frame:
    // its end is kept for the next frame.
    std::vector<Raw>& later = laterTouches_;
    later.clear();
    for (const Raw& r : rawTouches_) {
        Touch* t = findTouch(r.id);
        // Once one event of an id waits, the later ones of that id must wait too, or they would be
        // applied ahead of it.
        bool deferred = std::any_of(later.begin(), later.end(), [&](const Raw& l) { return l.id == r.id; });
        if (deferred) { later.push_back(r); continue; }
        switch (r.kind) {
            case Raw::Down:
                if (!t) touches_.push_back({r.id, r.pos, {}, TouchPhase::Began});
                else { t->deltaPosition += r.pos - t->position; t->position = r.pos; }
                break;
            case Raw::Move:
                if (t) {
                    // Moves add up within a frame: from x 100 to 110 and then 130 gives a delta of
                    // 30. A touch that began this frame keeps Began, so its start isn't hidden by
                    // a move.
                    t->deltaPosition += r.pos - t->position;
                    t->position = r.pos;
                    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
                }
                break;
            case Raw::Up:
            case Raw::Cancel:
                if (!t) break;
                if (t->phase == TouchPhase::Began) later.push_back(r);
                else t->phase = r.kind == Raw::Up ? TouchPhase::Ended : TouchPhase::Cancelled;
                break;
        }
    }
    // The waiting events become the start of the next frame's raw list, ahead of anything that
    // arrives later.
    rawTouches_.swap(later);
}

void InputSystem::sampleKeys() {
    pressed_.clear();
    released_.clear();
    std::vector<std::string>& laterKeys = laterKeys_;
    laterKeys.clear();
    for (const auto& k : rawKeys_) {
        std::string name = k.substr(1);
        // A key already held doesn't count, so its repeats can't end the capture.
        if (k[0] == '+' && capture_ != Capture::None && !held_.count(name)) {
            // Waiting for a binding: the key goes to the capture, not to the game.
            bool pad = isPadKey(name);
            // A key of the other kind leaves captured_ empty, yet still ends the wait and is
            // swallowed.
            if (pad == (capture_ == Capture::Pad)) captured_ = name;
            capture_ = Capture::None;
            captureEnded_ = true;
            swallowed_.insert(name);
            continue;
        }
        if (k[0] == '-' && swallowed_.erase(name)) continue;
        if (k[0] == '+') {
            // insert reports false for a key already held, so repeated downs don't count as new
            // presses.
            if (held_.insert(name).second) pressed_.insert(name);
        } else if (pressed_.count(name)) {
            laterKeys.push_back(k);  // pressed and released between two frames
        } else if (held_.erase(name)) {
            released_.insert(name);
        }
    }
    rawKeys_.swap(laterKeys);
}

}  // namespace eng
