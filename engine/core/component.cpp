/*
 * Gives components their enable state, routines and timers, and holds the class registry and the
 * memory pool for routine frames. Routine and timer calls are passed on to the world with the
 * component as owner, and messages to its object. Member pointers are turned into registered names
 * through a map that is filled by rememberMethodName.
 */
#include "engine/core/component.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace eng {

// Needs object_ to be set. The routine and timer calls below come through here, so a component's
// constructor cannot use them.
World& Component::world() const { return object_->world(); }

const std::string& Component::className() const {
    static const std::string unregistered = "(unregistered)";
    return classInfo_ ? classInfo_->name : unregistered;
}

// The flag changes at once, but a hook runs only for an awake, undestroyed component on an active
// object. onEnableCalled_ keeps the hooks paired: onDisable follows only a delivered onEnable.
void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!object_ || !object_->activeInHierarchy() || !awoken_ || destroyed_) return;
    if (on && !onEnableCalled_) {
        // Set before the hook runs, so an onEnable that disables its own component still gets the
        // matching onDisable.
        onEnableCalled_ = true;
        onEnable();
    } else if (!on && onEnableCalled_) {
        onEnableCalled_ = false;
        onDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && awoken_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

RoutineHandle Component::startRoutine(Routine r) { return world().startRoutine(*this, {}, std::move(r)); }
RoutineHandle Component::startRoutine(std::string_view name, Routine r) { return world().startRoutine(*this, name, std::move(r)); }
void Component::stopRoutine(RoutineHandle h) { world().stopRoutine(h); }
void Component::stopRoutine(std::string_view name) { world().stopRoutines(*this, name); }
void Component::stopAllRoutines() { world().stopAllRoutines(*this); }

void Component::invoke(std::string_view method, double delay) { world().invoke(*this, method, delay, -1); }
void Component::invokeRepeating(std::string_view method, double delay, double period) {
    world().invoke(*this, method, delay, period);
}
void Component::cancelInvoke(std::string_view method) { world().cancelInvoke(*this, method); }
void Component::cancelInvoke() { world().cancelInvoke(*this, {}); }
bool Component::isInvoking(std::string_view method) const { return world().isInvoking(*this, method); }

void Component::sendMessage(std::string_view method) const { object_->sendMessage(method, Json()); }
void Component::sendMessage(std::string_view method, const Json& arg) const { object_->sendMessage(method, arg); }

void startNamedRoutine(Component& c, const std::string& name, Routine r) { c.startRoutine(name, std::move(r)); }

namespace detail {
namespace {
// Built on first use, so names can be registered from static initialisers in other units whatever
// order those run in.
std::map<std::string, std::string>& methodNames() {
    static std::map<std::string, std::string> names;
    return names;
}
}  // namespace
// emplace keeps the first name when a key is registered twice. Map nodes do not move, so the
// pointers registeredMethodName hands out survive later registrations.
void rememberMethodName(std::string key, std::string name) { methodNames().emplace(std::move(key), std::move(name)); }
const std::string* registeredMethodName(const std::string& key) {
    auto it = methodNames().find(key);
    return it == methodNames().end() ? nullptr : &it->second;
}
}  // namespace detail

const std::string* Component::methodName(const std::string& memberKey) const {
    const std::string* name = detail::registeredMethodName(memberKey);
    if (!name) world().warn(className() + ": a routine or timer was started from a method that is not registered");
    return name;
}

namespace {
struct AnyOf {
    bool ended = false;  // one of the routines has ended
    bool over = false;   // the routine waiting for them is gone
};
// The flag is set only when the routine runs to its end; one that is stopped never gets past the
// await. The state is held by value, so it lives as long as this frame.
Routine signalEnd(Routine r, std::shared_ptr<AnyOf> state) {
    co_await std::move(r);
    state->ended = true;
}
}  // namespace

// Each routine is wrapped in signalEnd and started on this component, and all share one AnyOf. The
// first to end sets `ended`, which releases the wait below and makes the stopIf condition true for
// the others. An empty list returns at once, since nothing could ever end the wait.
Routine Component::anyOfAll(std::vector<Routine> routines) {
    if (routines.empty()) co_return;
    auto state = std::make_shared<AnyOf>();
    // Whether this routine ends or is stopped, the ones still running stop at their next step.
    struct Over {
        std::shared_ptr<AnyOf> state;
        // Runs also when the frame is destroyed while suspended at the wait, which is how stopping
        // this routine reaches the ones it started.
        ~Over() { state->over = true; }
    } over{state};
    for (auto& r : routines) {
        if (state->ended) break;  // one ended before its first wait: the rest never start
        startRoutine(signalEnd(std::move(r), state).stopIf([state] { return state->ended || state->over; }));
    }
    if (!state->ended) co_await WaitUntil([state] { return state->ended; });
}

// ---- registry

bool ClassInfo::hasField(std::string_view f) const {
    for (auto& n : fieldNames)
        if (n == f) return true;
    return false;
}

Registry& Registry::instance() {
    static Registry r;
    return r;
}

// byName_ owns the record and byType_ only points at it. The pointer is stored first, because
// `owned` is empty after the move; the record itself stays at the same heap address.
void Registry::add(ClassInfo info) {
    auto owned = std::make_unique<ClassInfo>(std::move(info));
    byType_[owned->type] = owned.get();
    byName_[owned->name] = std::move(owned);
}

const ClassInfo* Registry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ClassInfo* Registry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> Registry::classNames() const {
    std::vector<std::string> out;
    for (auto& [n, _] : byName_) out.push_back(n);
    return out;
}

// ---- routine frames

namespace {
// Freed coroutine frames, one list per size class of 64 bytes up to 4 KiB (larger frames come
// from the heap each time), kept for the program's life. Routines are made and ended on the
// main thread only.
constexpr std::size_t kFrameClass = 64;
constexpr std::size_t kFrameClasses = 64;
// The link is written into the freed frame itself, so the lists need no memory of their own; the
// smallest block, 64 bytes, has room for it.
struct FreeFrame {
    FreeFrame* next;
};
FreeFrame* freeFrames[kFrameClasses] = {};
}  // namespace

// Sizes round up to a class: 100 bytes gives class 2, a block of 128. Class 63, up to 4032 bytes,
// is the last one pooled.
void* Routine::promise_type::operator new(std::size_t size) {
    const std::size_t c = (size + kFrameClass - 1) / kFrameClass;
    if (c >= kFrameClasses) return ::operator new(size);
    if (FreeFrame* f = freeFrames[c]) {
        freeFrames[c] = f->next;
        return f;
    }
    // Allocates the whole class size rather than `size`, because the block may later be reused for
    // any frame of the same class.
    return ::operator new(c * kFrameClass);
}

// The class must be computed exactly as in operator new, or a block would land in a list whose
// frames are larger than it. Pooled blocks go to the head of their list, so the latest freed is
// reused first.
void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
    const std::size_t c = (size + kFrameClass - 1) / kFrameClass;
    if (c >= kFrameClasses) {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = freeFrames[c];
    freeFrames[c] = f;
}

}  // namespace eng
