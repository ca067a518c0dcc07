#pragma once
// Tweens: moving, turning and scaling objects, and easing any value, over time.
//
//     eng::moveTo(*obj, {4, 2}, {.time = 0.5f, .easing = "easeOutBack"});
//     eng::scaleTo(*obj, {1.3f, 1.3f, 1}, {.time = 0.4f, .easing = "punch"});
//     eng::rotateBy(*obj, {0, 0, 360}, {.time = 2, .easing = "linear", .loop = "loop"});
//     eng::tweenFloat(*obj, "alpha", 1, 0, [sprite](float a) { sprite->setAlpha(a); },
//                     {.time = 0.3f, .realTime = true, .onCompleteMethod = "FadedOut"});
//
// An object has at most one running tween of each kind (move, rotate, scale) and one value
// tween per key. A request identical to the running tween of its slot (same operation, target,
// time or speed, easing, loop and space) is ignored and the running one goes on undisturbed;
// any other request replaces it. Tweens stop, without completing, when their object is
// destroyed or deactivated. They advance once a frame, after routines and timers: game-time
// tweens by the scaled frame time, real-time ones by the unscaled one. The rules in full are in
// docs/tweens.md.

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/core/json_value.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/tween/easing.h"

namespace eng {

enum class TweenKind { Move, Rotate, Scale, Value };
enum class LoopType { None, PingPong, Loop };

// "none", "pingPong", "loop", ignoring case, spaces, '-' and '_'.
std::optional<LoopType> parseLoop(std::string_view name);
// Unknown names mean None.
LoopType loopFromName(std::string_view name);

inline constexpr const char* kDefaultTweenEasing = "easeOutExpo";

// Fields are listed in the order designated initialisers must follow.
struct TweenOptions {
    float time = 1;     // seconds for the whole tween (one leg of a loop)
    float speed = 0;    // when above 0: units (degrees, scale units) per second, instead of time
    float delay = 0;    // seconds before the tween begins; start values are taken then
    std::string easing = kDefaultTweenEasing;  // a curve name (see easing.h); "" is the default
    std::string loop = "none";                 // "none", "pingPong" or "loop"
    bool realTime = false;  // advance by unscaled time (also at time scale 0)
    bool local = false;     // move and rotate in the parent's space instead of the world's
    // Called when the tween ends; a looping tween "ends" after each loop (each leg of a
    // ping-pong) and goes on.
    std::function<void()> onComplete;
    // A method called by name (a message) when the tween ends, on onCompleteTarget's
    // behaviours, or the tweened object's when there is no target.
    std::string onCompleteMethod;
    Object* onCompleteTarget = nullptr;
    JsonValue onCompleteArg;  // the message's argument; null for none
};

class TweenSystem : public System {
    struct Entry;  // one tween

public:
    explicit TweenSystem(World& world);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // Each returns true when the tween was started (possibly replacing a running one) and
    // false when it was ignored: identical to the running one, an object that is inactive or
    // being destroyed, or an empty path.
    bool moveTo(Object& o, Vec3 target, const TweenOptions& opts = {});
    bool moveBy(Object& o, Vec3 delta, const TweenOptions& opts = {});
    // A smooth curve through the points, at an even pace along it. With moveToStartFirst the
    // curve begins at the object's position; without it the object jumps to the first point
    // when the tween begins. Speed is measured along the curve.
    bool moveAlongPath(Object& o, const std::vector<Vec3>& points, bool moveToStartFirst = true, const TweenOptions& opts = {});
    // Euler angles in degrees. rotateTo turns each angle the short way round.
    bool rotateTo(Object& o, Vec3 euler, const TweenOptions& opts = {});
    bool rotateBy(Object& o, Vec3 euler, const TweenOptions& opts = {});
    // Local scale: to a value, times a factor, plus an amount.
    bool scaleTo(Object& o, Vec3 scale, const TweenOptions& opts = {});
    bool scaleBy(Object& o, Vec3 factor, const TweenOptions& opts = {});
    bool scaleAdd(Object& o, Vec3 amount, const TweenOptions& opts = {});
    // Eases a value from `from` to `to`, calling onUpdate with it at every step. The tween
    // lives as long as `owner` does; `key` names what is tweened ("alpha", "volume", ...).
    bool tweenFloat(Object& owner, std::string key, float from, float to, std::function<void(float)> onUpdate, const TweenOptions& opts = {});
    bool tweenVec2(Object& owner, std::string key, Vec2 from, Vec2 to, std::function<void(Vec2)> onUpdate, const TweenOptions& opts = {});
    bool tweenVec3(Object& owner, std::string key, Vec3 from, Vec3 to, std::function<void(Vec3)> onUpdate, const TweenOptions& opts = {});
    bool tweenColor(Object& owner, std::string key, Color from, Color to, std::function<void(Color)> onUpdate, const TweenOptions& opts = {});

    // Stops without completing. With a key, only that value tween; without, every tween of
    // the kind.
    void stop(const Object& o);
    void stop(const Object& o, TweenKind kind, std::string_view key = {});
    // Running includes waiting out a delay.
    bool isTweening(const Object& o) const;
    bool isTweening(const Object& o, TweenKind kind, std::string_view key = {}) const;
    std::size_t runningCount() const { return slots_.size(); }

    // What became of the tween running now in a slot, for a routine that waits on it: it
    // ended by itself (completed), or it was stopped, replaced or lost its object. A looping
    // tween never completes. An empty watch (no such tween) is neither running nor completed.
    class Watch {
    public:
        bool running() const;
        bool completed() const;
    private:
        friend class TweenSystem;
        std::shared_ptr<const Entry> entry_;
    };
    Watch watch(const Object& o, TweenKind kind, std::string_view key = {}) const;

    void afterRoutines(World& world) override;
    void objectDeactivated(World& world, Object& o) override;

private:
    enum class Op : int;  // what a tween does (defined in the .cpp)
    using Slot = std::tuple<std::uint64_t, TweenKind, std::string>;
    using Values = std::array<float, 4>;

    bool start(Object& o, std::shared_ptr<Entry> e);
    std::shared_ptr<Entry> makeEntry(Object& o, Op op, TweenKind kind, std::string key, const TweenOptions& opts);
    bool valueTween(Object& owner, std::string key, int dims, Values from, Values to, std::function<void(const Values&)> onValue, const TweenOptions& opts);
    void begin(Entry& e, Object& o);
    void step(const std::shared_ptr<Entry>& e, Object& o, float dt);
    void apply(Entry& e, Object& o, float eased);
    void legEnded(const std::shared_ptr<Entry>& e);
    void kill(Entry& e);

    World& world_;
    std::map<Slot, std::shared_ptr<Entry>> slots_;  // the running tween of each slot
    std::vector<std::shared_ptr<Entry>> order_;     // request order: the order tweens step in
    // Kept for the next tweens, so that starting one does not touch the heap: ended entries
    // nobody watches any more, and the nodes of emptied slots.
    std::vector<std::shared_ptr<Entry>> spareEntries_;
    std::vector<std::map<Slot, std::shared_ptr<Entry>>::node_type> spareSlots_;
    void freeSlot(std::map<Slot, std::shared_ptr<Entry>>::iterator it);
};

// A routine's wait for the tween of that kind (and key, for a value tween) running on the object
// now: it resumes at the end of the frame the tween ends in, and co_await gives true when the
// tween ran to its end, false when it was stopped, replaced or its object went away (or there
// was no such tween).
//     if (!co_await eng::WaitForTween(star, eng::TweenKind::Scale)) co_return;
detail::WaitAwaiter WaitForTween(const Object& o, TweenKind kind, std::string_view key = {});

// The same operations on the object's world's tween system.
bool moveTo(Object& o, Vec3 target, const TweenOptions& opts = {});
bool moveBy(Object& o, Vec3 delta, const TweenOptions& opts = {});
bool moveAlongPath(Object& o, const std::vector<Vec3>& points, bool moveToStartFirst = true, const TweenOptions& opts = {});
bool rotateTo(Object& o, Vec3 euler, const TweenOptions& opts = {});
bool rotateBy(Object& o, Vec3 euler, const TweenOptions& opts = {});
bool scaleTo(Object& o, Vec3 scale, const TweenOptions& opts = {});
bool scaleBy(Object& o, Vec3 factor, const TweenOptions& opts = {});
bool scaleAdd(Object& o, Vec3 amount, const TweenOptions& opts = {});
bool tweenFloat(Object& owner, std::string key, float from, float to, std::function<void(float)> onUpdate, const TweenOptions& opts = {});
bool tweenVec2(Object& owner, std::string key, Vec2 from, Vec2 to, std::function<void(Vec2)> onUpdate, const TweenOptions& opts = {});
bool tweenVec3(Object& owner, std::string key, Vec3 from, Vec3 to, std::function<void(Vec3)> onUpdate, const TweenOptions& opts = {});
bool tweenColor(Object& owner, std::string key, Color from, Color to, std::function<void(Color)> onUpdate, const TweenOptions& opts = {});
void stopTweens(const Object& o);
void stopTween(const Object& o, TweenKind kind, std::string_view key = {});
bool isTweening(const Object& o);
bool isTweening(const Object& o, TweenKind kind, std::string_view key = {});

}  // namespace eng
