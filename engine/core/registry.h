#pragma once
// The class registry: for every component class, a factory, the fields scene data may set and
// the methods that may be called by name (timers, messages, tween callbacks, buttons).
//
// In a component class:
//     float speed = 15;                       // default
//     void Fire();
//     ENG_FIELDS(MyBehaviour, speed)           // nlohmann-json's intrusive macro with defaults
// In its .cpp:
//     ENG_REGISTER(MyBehaviour, ENG_METHOD(MyBehaviour, Fire))
// A class without fields uses ENG_NO_FIELDS(MyBehaviour).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/routine.h"

namespace eng {

class Component;
using Json = nlohmann::json;

// A method callable by name, with an optional argument carried as JSON.
using MethodFn = std::function<void(Component&, const Json& arg)>;

struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<Component>()> create;
    std::function<void(const Json&, Component&)> readFields;  // missing keys keep defaults
    std::function<Json(const Component&)> writeFields;
    std::map<std::string, MethodFn, std::less<>> methods;
    std::vector<std::string> fieldNames;  // in declaration order

    const MethodFn* findMethod(std::string_view method) const {
        auto it = methods.find(method);
        return it == methods.end() ? nullptr : &it->second;
    }
    bool hasField(std::string_view f) const;
};

class Registry {
public:
    static Registry& instance();
    void add(ClassInfo info);
    const ClassInfo* find(std::string_view name) const;
    const ClassInfo* find(std::type_index type) const;
    std::vector<std::string> classNames() const;

private:
    std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> byName_;
    std::map<std::type_index, ClassInfo*> byType_;
};

// Starts a routine returned by a method called by name (defined in component.cpp).
void startNamedRoutine(Component& c, const std::string& name, Routine r);

namespace detail {

// The name a member function was registered under, for starting routines and timers from the
// member itself. Keys are the pointer's type and bytes (memberKey).
void rememberMethodName(std::string key, std::string name);
const std::string* registeredMethodName(const std::string& key);
template <class P>
std::string memberKey(P member) {
    std::string key(typeid(P).name());
    key.append(reinterpret_cast<const char*>(&member), sizeof member);
    return key;
}

template <class T>
concept HasJsonFields = requires(const T& t, Json& j) { to_json(j, t); };

template <class R, class F>
void callOrStart(Component& c, const std::string& name, F&& call) {
    if constexpr (std::is_same_v<R, Routine>) startNamedRoutine(c, name, call());
    else call();
}

template <class T, class R>
MethodFn makeMethod(std::string name, R (T::*fn)()) {
    rememberMethodName(memberKey(fn), name);
    return [fn, name](Component& c, const Json&) {
        T& self = static_cast<T&>(c);
        callOrStart<R>(c, name, [&]() -> R { return (self.*fn)(); });
    };
}

template <class T, class R, class A>
MethodFn makeMethod(std::string name, R (T::*fn)(A)) {
    rememberMethodName(memberKey(fn), name);
    using Arg = std::decay_t<A>;
    return [fn, name](Component& c, const Json& arg) {
        T& self = static_cast<T&>(c);
        callOrStart<R>(c, name, [&]() -> R { return (self.*fn)(arg.is_null() ? Arg{} : arg.get<Arg>()); });
    };
}

template <class T>
ClassInfo makeClassInfo(const char* name) {
    ClassInfo info;
    info.name = name;
    info.type = typeid(T);
    info.create = [] { return std::make_shared<T>(); };
    if constexpr (HasJsonFields<T>) {
        info.readFields = [](const Json& j, Component& c) { from_json(j, static_cast<T&>(c)); };
        info.writeFields = [](const Component& c) {
            Json j;
            to_json(j, static_cast<const T&>(c));
            return j;
        };
        T probe;
        Json j;
        to_json(j, probe);
        for (auto& [k, v] : j.items()) info.fieldNames.push_back(k);
    } else {
        info.readFields = [](const Json&, Component&) {};
        info.writeFields = [](const Component&) { return Json::object(); };
    }
    return info;
}

struct Registrar {
    Registrar(ClassInfo info, std::vector<std::pair<std::string, MethodFn>> methods) {
        for (auto& [n, m] : methods) info.methods.emplace(n, std::move(m));
        Registry::instance().add(std::move(info));
    }
};

}  // namespace detail
}  // namespace eng

#define ENG_FIELDS(Type, ...) NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(Type, __VA_ARGS__)
#define ENG_NO_FIELDS(Type)
#define ENG_METHOD(Type, name) std::pair<std::string, ::eng::MethodFn>{#name, ::eng::detail::makeMethod(#name, &Type::name)}
#define ENG_CONCAT_INNER(a, b) a##b
#define ENG_CONCAT(a, b) ENG_CONCAT_INNER(a, b)
#define ENG_REGISTER(Type, ...)                                                                   \
    static const ::eng::detail::Registrar ENG_CONCAT(engRegistrar_, __LINE__)(                   \
        ::eng::detail::makeClassInfo<Type>(#Type),                                                \
        std::vector<std::pair<std::string, ::eng::MethodFn>>{__VA_ARGS__})
