#include "engine/input/input.h"

#include <algorithm>

namespace eng {

InputSystem::InputSystem(World&) {}

namespace {
Vec2 yUp(Vec2 p) { return {p.x, float(kScreenHeight) - p.y}; }
}  // namespace

void InputSystem::touchDown(int id, Vec2 p) { rawTouches_.push_back({Raw::Down, id, yUp(p)}); }
void InputSystem::touchMove(int id, Vec2 p) { rawTouches_.push_back({Raw::Move, id, yUp(p)}); }
void InputSystem::touchUp(int id) { rawTouches_.push_back({Raw::Up, id, {}}); }
void InputSystem::touchCancel(int id) { rawTouches_.push_back({Raw::Cancel, id, {}}); }
void InputSystem::keyDown(const std::string& key) { rawKeys_.push_back("+" + key); }
void InputSystem::keyUp(const std::string& key) { rawKeys_.push_back("-" + key); }

namespace {
bool isLeftHalfKey(const std::string& k) { return k == "space" || k == "w" || k == "up"; }
bool isRightHalfKey(const std::string& k) { return k == "f" || k == "j" || k == "left ctrl" || k == "right ctrl"; }
}  // namespace

void InputSystem::pressKey(const std::string& key) {
    if (isLeftHalfKey(key)) holdHalf(Half::Left, true);
    if (isRightHalfKey(key)) holdHalf(Half::Right, true);
    keyDown(key);
}

void InputSystem::releaseKey(const std::string& key) {
    if (isLeftHalfKey(key)) holdHalf(Half::Left, false);
    if (isRightHalfKey(key)) holdHalf(Half::Right, false);
    keyUp(key);
}

void InputSystem::holdHalf(Half half, bool down) {
    const bool left = half == Half::Left;
    const int id = left ? kLeftHalfTouch : kRightHalfTouch;
    if (!down) {
        touchUp(id);
        return;
    }
    touchDown(id, {kScreenWidth * (left ? 0.25f : 0.75f), kScreenHeight * 0.5f});
}

void InputSystem::beginFrame(World&) {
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
    std::vector<Raw> later;
    for (const Raw& r : rawTouches_) {
        Touch* t = findTouch(r.id);
        bool deferred = std::any_of(later.begin(), later.end(), [&](const Raw& l) { return l.id == r.id; });
        if (deferred) { later.push_back(r); continue; }
        switch (r.kind) {
            case Raw::Down:
                if (!t) touches_.push_back({r.id, r.pos, {}, TouchPhase::Began});
                else { t->deltaPosition += r.pos - t->position; t->position = r.pos; }
                break;
            case Raw::Move:
                if (t) {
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
    rawTouches_ = std::move(later);

    pressed_.clear();
    released_.clear();
    std::vector<std::string> laterKeys;
    for (const auto& k : rawKeys_) {
        std::string name = k.substr(1);
        if (k[0] == '+') {
            if (held_.insert(name).second) pressed_.insert(name);
        } else if (pressed_.count(name)) {
            laterKeys.push_back(k);  // pressed and released between two frames
        } else if (held_.erase(name)) {
            released_.insert(name);
        }
    }
    rawKeys_ = std::move(laterKeys);
}

}  // namespace eng
