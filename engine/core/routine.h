#pragma once
// Routines: C++20 coroutines owned by a component and resumed by the world.
//
//   eng::Routine Blink() {
//       co_await eng::Seconds(0.5f);      // game time; stands still at time scale 0
//       co_await eng::RealSeconds(1.0f);  // unscaled time
//       co_await eng::NextFrame();
//       co_await eng::EndOfFrame();
//       co_await OtherRoutine();          // runs another routine to its end
//       co_await eng::WaitUntil([&] { return ready; });
//       co_await eng::WaitWhile([&] { return busy; });
//       if (!co_await eng::WaitForTween(star, eng::TweenKind::Scale)) co_return;  // stopped
//       co_await eng::WaitForClipEnd(sprite);
//       co_await anyOf(Walk(), Watch());              // whichever ends first (Component)
//       co_await Charge().stopIf([&] { return hit; }); // cut short when hit turns true
//   }
//   startRoutine(&MyBehaviour::Blink);    // a registered routine, named after its method
//   startRoutine("Blink", Blink());       // the same, named by hand

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

// Until is checked at each routine step; UntilAtEndOfFrame at the end of each frame (waits on
// what advances after the routines, tweens and clips, so they go on in the frame it ended).
enum class WaitKind { None, GameTime, RealTime, NextFrame, EndOfFrame, Until, UntilAtEndOfFrame };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double seconds = 0;                       // length of a timed wait
        std::function<bool()> until;              // condition of a WaitUntil
        std::coroutine_handle<promise_type> child; // a routine awaited by this one
        std::function<bool()> stopIf;              // cuts this routine short once it holds
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        // Frames come from the frames of ended routines, kept by size (component.cpp): a
        // routine started in steady play does not touch the heap.
        static void* operator new(std::size_t size);
        static void operator delete(void* frame, std::size_t size) noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) { reset(); handle_ = std::exchange(o.handle_, {}); }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    explicit operator bool() const { return bool(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // The same routine, stopped once `cond` holds. The condition is checked once a frame before
    // the routine's wait; when it holds the routine (and whatever it awaits) ends there, and a
    // routine awaiting it goes on at once.
    Routine stopIf(std::function<bool()> cond) && {
        if (handle_) handle_.promise().stopIf = std::move(cond);
        return std::move(*this);
    }

    // Awaiting a routine runs it as a child of the awaiting one.
    bool await_ready() const noexcept { return !handle_; }
    void await_suspend(Handle parent) noexcept { parent.promise().child = release(); }
    void await_resume() const noexcept {}

private:
    void reset() { if (handle_) handle_.destroy(); handle_ = {}; }
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0;
    std::function<bool()> until;
    std::function<bool()> result;  // what co_await gives back; true when not set
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        auto& p = h.promise();
        p.wait = kind;
        p.seconds = seconds;
        p.until = std::move(until);
    }
    bool await_resume() const { return result ? result() : true; }
};
}  // namespace detail

// Waits a number of seconds of game time.
inline detail::WaitAwaiter Seconds(double s) { return {WaitKind::GameTime, s, {}, {}}; }
// Waits a number of seconds of real (unscaled) time.
inline detail::WaitAwaiter RealSeconds(double s) { return {WaitKind::RealTime, s, {}, {}}; }
// Waits until the next frame's routine step.
inline detail::WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0, {}, {}}; }
// Waits until the end of the current frame (after late update and visibility).
inline detail::WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0, {}, {}}; }
// Waits, checking once a frame, until the condition holds.
inline detail::WaitAwaiter WaitUntil(std::function<bool()> cond) { return {WaitKind::Until, 0, std::move(cond), {}}; }
// Waits, checking once a frame, while the condition holds.
inline detail::WaitAwaiter WaitWhile(std::function<bool()> cond) {
    return {WaitKind::Until, 0, [c = std::move(cond)] { return !c || !c(); }, {}};
}
// Waits until `ended` holds, checked at the end of each frame; co_await gives `outcome` then.
// The waits on tweens and clips are made of it (engine/tween/tween_system.h,
// engine/render/animated_sprite.h).
inline detail::WaitAwaiter WaitUntilAtEndOfFrame(std::function<bool()> ended, std::function<bool()> outcome = {}) {
    return {WaitKind::UntilAtEndOfFrame, 0, std::move(ended), std::move(outcome)};
}

// Identifies a started routine; 0 is none.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace eng
