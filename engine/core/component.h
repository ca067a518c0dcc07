#pragma once
// Components: everything attached to an object, from engine parts (sprites, colliders) to the
// game's behaviours. A component has an enabled flag and hooks that the world calls.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/registry.h"
#include "engine/core/routine.h"

namespace eng {

class Object;
class World;
class Collider;
struct Collision;
struct ControllerHit;

class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    Component(const Component&) = delete;
    virtual ~Component() = default;

    Object& object() const { return *object_; }
    World& world() const;
    const ClassInfo* classInfo() const { return classInfo_; }
    const std::string& className() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, awake and on an object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool isDestroyed() const { return destroyed_; }

    // Hooks. Frame hooks reach enabled components only; contact and visibility hooks reach
    // disabled ones too. Objects inactive in the hierarchy get none.
    // The frame and contact hooks a class leaves as they are here mark themselves on their first
    // call (quiet()), and the frame loop and the physics skip them from then on.
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void start() {}
    virtual void update() { quiet_ |= QuietUpdate; }
    virtual void fixedUpdate() { quiet_ |= QuietFixedUpdate; }
    virtual void lateUpdate() { quiet_ |= QuietLateUpdate; }
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) { quiet_ |= QuietTriggerEnter; }
    virtual void onTriggerStay(Collider&) { quiet_ |= QuietTriggerStay; }
    virtual void onTriggerExit(Collider&) { quiet_ |= QuietTriggerExit; }
    virtual void onCollisionEnter(const Collision&) { quiet_ |= QuietCollisionEnter; }
    virtual void onCollisionStay(const Collision&) { quiet_ |= QuietCollisionStay; }
    virtual void onCollisionExit(const Collision&) { quiet_ |= QuietCollisionExit; }
    enum Quiet : std::uint16_t {
        QuietUpdate = 1 << 0,
        QuietFixedUpdate = 1 << 1,
        QuietLateUpdate = 1 << 2,
        QuietTriggerEnter = 1 << 3,
        QuietTriggerStay = 1 << 4,
        QuietTriggerExit = 1 << 5,
        QuietCollisionEnter = 1 << 6,
        QuietCollisionStay = 1 << 7,
        QuietCollisionExit = 1 << 8,
    };
    // True once the hook has been found to be the default one, which does nothing.
    bool quiet(Quiet hook) const { return (quiet_ & hook) != 0; }
    virtual void onControllerHit(const ControllerHit&) {}
    virtual void onBecameVisible() {}
    virtual void onBecameInvisible() {}
    virtual void onTapped() {}
    virtual void onSceneLoaded(int /*buildIndex*/, const std::string& /*sceneName*/) {}

    // Routines run until they end, are stopped, or the object is deactivated or destroyed;
    // disabling the component does not stop them.
    RoutineHandle startRoutine(Routine r);
    RoutineHandle startRoutine(std::string_view name, Routine r);
    void stopRoutine(RoutineHandle h);
    void stopRoutine(std::string_view name);
    void stopAllRoutines();

    // The same from a registered method (ENG_METHOD) instead of its name restated by hand:
    //     startRoutine(&Estadisticas::AnimarPanel);   invoke(&Disparo::Fire, 0.5);
    // A method that is not registered is reported once and nothing starts.
    template <class T> RoutineHandle startRoutine(Routine (T::*method)()) {
        const std::string* name = methodName(detail::memberKey(method));
        if (!name) return {};
        return startRoutine(*name, (static_cast<T*>(this)->*method)());
    }
    template <class T, class A, class V> RoutineHandle startRoutine(Routine (T::*method)(A), V&& arg) {
        const std::string* name = methodName(detail::memberKey(method));
        if (!name) return {};
        return startRoutine(*name, (static_cast<T*>(this)->*method)(std::forward<V>(arg)));
    }
    template <class M> requires std::is_member_function_pointer_v<M> void stopRoutine(M method) {
        if (const std::string* name = methodName(detail::memberKey(method))) stopRoutine(std::string_view(*name));
    }
    template <class M> requires std::is_member_function_pointer_v<M> void invoke(M method, double delay) {
        if (const std::string* name = methodName(detail::memberKey(method))) invoke(std::string_view(*name), delay);
    }
    template <class M> requires std::is_member_function_pointer_v<M> void invokeRepeating(M method, double delay, double period) {
        if (const std::string* name = methodName(detail::memberKey(method))) invokeRepeating(std::string_view(*name), delay, period);
    }
    template <class M> requires std::is_member_function_pointer_v<M> void cancelInvoke(M method) {
        if (const std::string* name = methodName(detail::memberKey(method))) cancelInvoke(std::string_view(*name));
    }
    template <class M> requires std::is_member_function_pointer_v<M> bool isInvoking(M method) const {
        const std::string* name = methodName(detail::memberKey(method));
        return name && isInvoking(std::string_view(*name));
    }

    // Runs the routines side by side, as routines of this component, and ends at the routine
    // step after the first of them ends; the others stop there. Stopping the routine that
    // awaits it stops them too.
    template <class... R> Routine anyOf(R&&... routines) {
        std::vector<Routine> all;
        (all.push_back(std::forward<R>(routines)), ...);
        return anyOfAll(std::move(all));
    }
    Routine anyOfAll(std::vector<Routine> routines);

    // Timers call a registered method by name; they fire while the component is disabled,
    // not while the object is inactive, and stand still at time scale 0.
    void invoke(std::string_view method, double delay);
    void invokeRepeating(std::string_view method, double delay, double period);
    void cancelInvoke(std::string_view method);
    void cancelInvoke();
    bool isInvoking(std::string_view method) const;

    // Calls a registered method by name on every component of this object.
    void sendMessage(std::string_view method) const;
    void sendMessage(std::string_view method, const Json& arg) const;

    template <class T> T* get() const;
    template <class T> T* getInChildren(bool includeInactive = false) const;
    template <class T> T* getInParent() const;

protected:
    // A class's copy assignment copies its own state and leaves this part, the engine's (its
    // object, its place in the frame, whether it has woken), as it is: the world makes a spare
    // copy of a template like a fresh one that way (ClassInfo::reassign).
    Component& operator=(const Component&) { return *this; }

private:
    // The registered name of a member (see startRoutine above); null, reported once, when none.
    const std::string* methodName(const std::string& memberKey) const;

    friend class Object;
    friend class World;
    friend class SceneBuilder;
    Object* object_ = nullptr;
    const ClassInfo* classInfo_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // onEnable delivered and onDisable not yet
    bool destroyed_ = false;
    std::uint16_t quiet_ = 0;  // Quiet: hooks known to do nothing
    std::uint64_t order_ = 0;  // creation order: the order of the frame hooks
};

}  // namespace eng
