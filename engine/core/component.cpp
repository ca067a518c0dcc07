#include "engine/core/component.h"

#include "engine/core/object.h"
#include "engine/core/world.h"

namespace eng {

World& Component::world() const { return object_->world(); }

const std::string& Component::className() const {
    static const std::string unregistered = "(unregistered)";
    return classInfo_ ? classInfo_->name : unregistered;
}

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!object_ || !object_->activeInHierarchy() || !awoken_ || destroyed_) return;
    if (on && !onEnableCalled_) {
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
RoutineHandle Component::startRoutine(std::string name, Routine r) { return world().startRoutine(*this, std::move(name), std::move(r)); }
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

void Component::sendMessage(std::string_view method, const Json& arg) const { object_->sendMessage(method, arg); }

void startNamedRoutine(Component& c, const std::string& name, Routine r) { c.startRoutine(name, std::move(r)); }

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

}  // namespace eng
