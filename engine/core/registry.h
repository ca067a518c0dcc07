#pragma once
// The class registry: for every component class, a factory, the fields scene data may set and
// the methods that may be called by name (timers, messages, tween callbacks, buttons).
//
// In a component class:
//     float speed = 15;                       // default
//     void Fire();
//     ENG_FIELDS(MyBehaviour, speed)           // the fields scene data may set
// In its .cpp:
//     ENG_REGISTER(MyBehaviour, ENG_METHOD(MyBehaviour, Fire))
// A class without fields uses ENG_NO_FIELDS(MyBehaviour).
//
// Fields are read and written through a table (name, place in the object, type) by code in
// registry.cpp, so a behaviour's unit compiles no JSON code of its own. A missing key takes the
// value of a freshly made default object; a value of the wrong kind throws nlohmann-json's own
// error. The field types the engine knows (numbers, bools, strings, vectors, colours, enums
// declared with ENG_ENUM, references, lists of these) need nothing more; a type with a JSON form
// of its own declares `const eng::FieldType& fieldType(eng::FieldTag<MyType>)` next to it (found
// by argument-dependent lookup) or includes engine/core/json_fields.h, which reads and writes
// any type nlohmann-json converts.

#include <cstddef>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/routine.h"

namespace eng {

class Component;
using Json = nlohmann::json;

// A method callable by name, with an optional argument carried as JSON.
using MethodFn = std::function<void(Component&, const Json& arg)>;

class Object;
class TemplateRef;

// Where the references of a copy point: a template's spare copy made to match a freshly built one
// has its references to the fresh one's objects and components moved onto its own. Either call
// returns null for what is not among them (the reference is left as it is); `moved` counts the
// references moved.
class RefRemap {
public:
    virtual Object* object(Object* from) const = 0;
    virtual Component* component(Component* from) const = 0;
    mutable int moved = 0;

protected:
    ~RefRemap() = default;
};

// How values of one field type are read from JSON (as `json.get<T>()` would, throwing its
// errors), written to JSON and copied (from a default object); types that hold references to
// objects or components also move them (null for the others).
struct FieldType {
    void (*read)(const Json& j, void* field);
    void (*write)(Json& j, const void* field);
    void (*assign)(void* field, const void* from);
    void (*remap)(void* field, const RefRemap& map) = nullptr;
    // Types that name templates hand them out (the world prepares their spare copies).
    void (*templates)(const void* field, std::vector<const TemplateRef*>& out) = nullptr;
};

// One registered field: its name and where it lies from the start of the Component.
struct FieldSlot {
    const char* name;
    std::ptrdiff_t offset;
    const FieldType* type;
};

struct ClassInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<Component>()> create;
    std::function<void(const Json&, Component&)> readFields;  // missing keys take defaults
    std::function<Json(const Component&)> writeFields;
    std::map<std::string, MethodFn, std::less<>> methods;
    std::vector<std::string> fieldNames;  // sorted, as the keys of writeFields' object
    // Makes one component of the class a copy of another, all its state (the class's copy
    // assignment; the Component part, which is the engine's, is left alone). Null for a class
    // that cannot be copied: objects that have one are never made again from a spare copy.
    void (*reassign)(Component& to, const Component& from) = nullptr;
    // Moves the references held in the registered fields (see RefRemap).
    std::function<void(Component&, const RefRemap&)> remapRefs;
    // The templates named in the registered fields.
    std::function<void(const Component&, std::vector<const TemplateRef*>&)> templatesOf;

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

struct Vec2;
struct Vec3;
struct Color;
class ObjectRef;
class TemplateRef;
template <class T> class Ref;
template <class Kind> class AssetRef;
struct SpriteKind;
struct ClipKind;

template <class T> struct FieldTag {};

// The field types of registry.cpp.
const FieldType& fieldType(FieldTag<bool>);
const FieldType& fieldType(FieldTag<int>);
const FieldType& fieldType(FieldTag<unsigned>);
const FieldType& fieldType(FieldTag<long long>);
const FieldType& fieldType(FieldTag<float>);
const FieldType& fieldType(FieldTag<double>);
const FieldType& fieldType(FieldTag<std::string>);
const FieldType& fieldType(FieldTag<Json>);
const FieldType& fieldType(FieldTag<Vec2>);
const FieldType& fieldType(FieldTag<Vec3>);
const FieldType& fieldType(FieldTag<Color>);
const FieldType& fieldType(FieldTag<ObjectRef>);
const FieldType& fieldType(FieldTag<TemplateRef>);
const FieldType& fieldType(FieldTag<AssetRef<SpriteKind>>);
const FieldType& fieldType(FieldTag<AssetRef<ClipKind>>);
// Ref<T> (refs.h) and enums declared with ENG_ENUM (serialize.h).
template <class T> const FieldType& fieldType(FieldTag<Ref<T>>);
template <class E> requires std::is_enum_v<E> && requires(E e) { engEnumNames(e); }
const FieldType& fieldType(FieldTag<E>);

namespace detail {

// Any other type, read and written by nlohmann-json: defined in engine/core/json_fields.h.
// "incomplete type JsonField<...>" here means the unit registering the class has to include
// engine/core/json_fields.h (or the type's header has to declare its fieldType).
template <class T> struct JsonField;
template <class T> const FieldType& fieldType(FieldTag<T>) { return JsonField<T>::type; }

// A plain struct that lists its fields with ENG_FIELDS (a step of a list, say) reads and writes
// as an object of them through the same field types: a missing key keeps the default a
// value-initialised struct has, anything but an object fails as json.value() does.
template <class S> struct StructSink;
template <class S>
concept PlainWithFields = std::is_class_v<S> && !std::is_base_of_v<Component, S> &&
                          requires(StructSink<S>& sink) { S::engFields(sink); };
template <class S> struct StructField;
template <class S> requires PlainWithFields<S> const FieldType& fieldType(FieldTag<S>) { return StructField<S>::type; }

// Arrays, element by element (registry.cpp). jsonArray throws as json.get<std::vector<...>>()
// does for a value that is no array.
std::size_t jsonArraySize(const Json& j);
const Json& jsonArrayAt(const Json& j, std::size_t i);
void jsonMakeArray(Json& j);
Json& jsonAppend(Json& j);

template <class X> struct VectorField;

// A plain struct's fields, by their offsets from its start (registry.cpp).
void readStructFields(const Json& j, void* s, const void* defaults, const std::vector<FieldSlot>& slots);
void writeStructFields(Json& j, const void* s, const std::vector<FieldSlot>& slots);
}  // namespace detail

template <class X> const FieldType& fieldType(FieldTag<std::vector<X>>) { return detail::VectorField<X>::type; }

namespace detail {
template <class T> const FieldType& typeOfField() { return fieldType(FieldTag<T>{}); }

template <class X> struct VectorField {
    static void read(const Json& j, void* f) {
        const FieldType& elem = typeOfField<X>();
        const std::size_t n = jsonArraySize(j);
        std::vector<X> v;
        v.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
            X x{};
            elem.read(jsonArrayAt(j, i), &x);
            v.push_back(std::move(x));
        }
        *static_cast<std::vector<X>*>(f) = std::move(v);
    }
    static void write(Json& j, const void* f) {
        const FieldType& elem = typeOfField<X>();
        jsonMakeArray(j);
        for (const X& x : *static_cast<const std::vector<X>*>(f)) elem.write(jsonAppend(j), &x);
    }
    static void assign(void* f, const void* from) {
        *static_cast<std::vector<X>*>(f) = *static_cast<const std::vector<X>*>(from);
    }
    // (A list of bools holds no element of its own to point at, nor any reference.)
    static void remap(void* f, const RefRemap& map) {
        if constexpr (!std::is_same_v<X, bool>) {
            const FieldType& elem = typeOfField<X>();
            if (!elem.remap) return;
            for (X& x : *static_cast<std::vector<X>*>(f)) elem.remap(&x, map);
        }
    }
    static void templates(const void* f, std::vector<const TemplateRef*>& out) {
        if constexpr (!std::is_same_v<X, bool>) {
            const FieldType& elem = typeOfField<X>();
            if (!elem.templates) return;
            for (const X& x : *static_cast<const std::vector<X>*>(f)) elem.templates(&x, out);
        }
    }
    static inline const FieldType type{&read, &write, &assign, &remap, &templates};
};

template <class S> struct StructSink {
    S& probe;
    std::vector<FieldSlot>& out;
    template <class M, class B> void operator()(const char* name, M B::* member) {
        out.push_back({name,
                       reinterpret_cast<const char*>(&(probe.*member)) - reinterpret_cast<const char*>(&probe),
                       &typeOfField<std::remove_cv_t<M>>()});
    }
};

template <class S> struct StructField {
    static const S& defaults() {
        static const S d{};
        return d;
    }
    static const std::vector<FieldSlot>& slots() {
        static const std::vector<FieldSlot> table = [] {
            S probe{};
            std::vector<FieldSlot> out;
            StructSink<S> sink{probe, out};
            S::engFields(sink);
            return out;
        }();
        return table;
    }
    static void read(const Json& j, void* f) { readStructFields(j, f, &defaults(), slots()); }
    static void write(Json& j, const void* f) { writeStructFields(j, f, slots()); }
    static void assign(void* f, const void* from) { *static_cast<S*>(f) = *static_cast<const S*>(from); }
    static void remap(void* f, const RefRemap& map) {
        for (const FieldSlot& s : slots())
            if (s.type->remap) s.type->remap(static_cast<char*>(f) + s.offset, map);
    }
    static void templates(const void* f, std::vector<const TemplateRef*>& out) {
        for (const FieldSlot& s : slots())
            if (s.type->templates) s.type->templates(static_cast<const char*>(f) + s.offset, out);
    }
    static inline const FieldType type{&read, &write, &assign, &remap, &templates};
};

// Collects a class's fields in ENG_FIELDS order; `probe` is an object of the class.
template <class T> struct FieldSink {
    T& probe;
    std::vector<FieldSlot>& out;
    template <class M, class B> void operator()(const char* name, M B::* member) {
        const Component& base = probe;
        out.push_back({name,
                       reinterpret_cast<const char*>(&(probe.*member)) - reinterpret_cast<const char*>(&base),
                       &typeOfField<std::remove_cv_t<M>>()});
    }
};

template <class T>
concept HasFields = requires(FieldSink<T>& sink) { T::engFields(sink); };

template <class T> std::shared_ptr<Component> createComponent() { return std::make_shared<T>(); }
template <class T> void describeFields(Component& probe, std::vector<FieldSlot>& out) {
    FieldSink<T> sink{static_cast<T&>(probe), out};
    T::engFields(sink);
}

// What ENG_REGISTER hands to the registry: plain pointers, no code of the class's own beyond
// its factory and the field list.
struct ClassSpec {
    const char* name;
    const std::type_info* type;
    std::shared_ptr<Component> (*create)();
    void (*describe)(Component& probe, std::vector<FieldSlot>& out);  // null: no fields
    void (*reassign)(Component& to, const Component& from);         // null: not copyable
};
ClassInfo classInfoFrom(const ClassSpec& spec);

template <class T> void reassignComponent(Component& to, const Component& from) {
    static_cast<T&>(to) = static_cast<const T&>(from);
}
template <class T> constexpr auto reassignOf() -> void (*)(Component&, const Component&) {
    if constexpr (std::is_copy_assignable_v<T>) return &reassignComponent<T>;
    else return nullptr;
}

template <class T> ClassSpec classSpec(const char* name) {
    if constexpr (HasFields<T>) return {name, &typeid(T), &createComponent<T>, &describeFields<T>, reassignOf<T>()};
    else return {name, &typeid(T), &createComponent<T>, nullptr, reassignOf<T>()};
}
template <class T> ClassInfo makeClassInfo(const char* name) { return classInfoFrom(classSpec<T>(name)); }

// The name a member function was registered under, for starting routines and timers from the
// member itself. Keys are the pointer's type and bytes (memberKey). The key is built in a buffer
// kept from call to call (a routine started from a member in play asks for one each time), so it
// holds until the next key is asked for: look it up at once, or copy it.
void rememberMethodName(std::string key, std::string name);
const std::string* registeredMethodName(const std::string& key);
const std::string& memberKeyOf(const char* typeName, const void* bytes, std::size_t size);
template <class P>
const std::string& memberKey(P member) {
    return memberKeyOf(typeid(P).name(), &member, sizeof member);
}

// A registered member function, its class and signature erased (as bytes); the thunk
// restores them.
struct ErasedMember {
    alignas(void*) unsigned char bytes[2 * sizeof(void*)];
};
template <class P> ErasedMember eraseMember(P member) {
    static_assert(sizeof member <= sizeof(ErasedMember::bytes));
    ErasedMember e{};
    std::memcpy(e.bytes, &member, sizeof member);
    return e;
}
template <class P> P restoreMember(const ErasedMember& e) {
    P member;
    std::memcpy(&member, e.bytes, sizeof member);
    return member;
}
using MethodThunk = void (*)(Component& c, const Json& arg, ErasedMember fn, const std::string& name);

bool jsonIsNull(const Json& j);

template <class T, class R> void callMember(Component& c, const Json&, ErasedMember erased, const std::string& name) {
    auto fn = restoreMember<R (T::*)()>(erased);
    T& self = static_cast<T&>(c);
    if constexpr (std::is_same_v<R, Routine>) startNamedRoutine(c, name, (self.*fn)());
    else (self.*fn)();
}
template <class T, class R, class A>
void callMemberWith(Component& c, const Json& arg, ErasedMember erased, const std::string& name) {
    using Arg = std::decay_t<A>;
    auto fn = restoreMember<R (T::*)(A)>(erased);
    T& self = static_cast<T&>(c);
    Arg value{};
    if (!jsonIsNull(arg)) typeOfField<Arg>().read(arg, &value);
    if constexpr (std::is_same_v<R, Routine>) startNamedRoutine(c, name, (self.*fn)(std::move(value)));
    else (self.*fn)(std::move(value));
}

// One entry of ENG_REGISTER's list: a member (ENG_METHOD) or a hand-made (name, MethodFn).
class MethodSpec {
public:
    MethodSpec(const char* name, MethodThunk thunk, ErasedMember fn, std::string key);
    MethodSpec(std::pair<std::string, MethodFn> named);  // NOLINT: implicit on purpose
    MethodSpec(const MethodSpec&) = delete;
    MethodSpec& operator=(const MethodSpec&) = delete;
    ~MethodSpec();
    // As a (name, MethodFn) pair, for Registrar's list; a member's name is remembered then.
    operator std::pair<std::string, MethodFn>() const;  // NOLINT: implicit on purpose

private:
    friend struct Registration;
    std::string name_;
    MethodThunk thunk_ = nullptr;
    ErasedMember fn_{};
    std::string key_;
    MethodFn named_;
};

template <class T, class R> MethodSpec methodSpec(const char* name, R (T::*fn)()) {
    return MethodSpec(name, &callMember<T, R>, eraseMember(fn), memberKey(fn));
}
template <class T, class R, class A> MethodSpec methodSpec(const char* name, R (T::*fn)(A)) {
    return MethodSpec(name, &callMemberWith<T, R, A>, eraseMember(fn), memberKey(fn));
}

// ENG_REGISTER's static object.
struct Registration {
    Registration(const ClassSpec& spec, std::initializer_list<MethodSpec> methods);
};

struct Registrar {
    Registrar(ClassInfo info, std::vector<std::pair<std::string, MethodFn>> methods);
};

}  // namespace detail
}  // namespace eng

// ENG_FIELDS(Type, a, b, ...): a static member template that hands each field's name and
// member pointer to a sink (detail::FieldSink); only the registering unit instantiates it.
#define ENG_FIELDS(Type, ...)                                                                     \
    template <class EngSink>                                                                      \
    static void engFields(EngSink& engSink) {                                                     \
        ENG_FIELDS_EXPAND(ENG_FIELDS_EACH(Type, __VA_ARGS__))                                     \
    }
#define ENG_NO_FIELDS(Type)
#define ENG_FIELDS_PARENS ()
#define ENG_FIELDS_EXPAND(...) ENG_FIELDS_EXPAND5(ENG_FIELDS_EXPAND5(ENG_FIELDS_EXPAND5(ENG_FIELDS_EXPAND5(__VA_ARGS__))))
#define ENG_FIELDS_EXPAND5(...) ENG_FIELDS_EXPAND4(ENG_FIELDS_EXPAND4(ENG_FIELDS_EXPAND4(ENG_FIELDS_EXPAND4(__VA_ARGS__))))
#define ENG_FIELDS_EXPAND4(...) ENG_FIELDS_EXPAND3(ENG_FIELDS_EXPAND3(ENG_FIELDS_EXPAND3(ENG_FIELDS_EXPAND3(__VA_ARGS__))))
#define ENG_FIELDS_EXPAND3(...) ENG_FIELDS_EXPAND2(ENG_FIELDS_EXPAND2(ENG_FIELDS_EXPAND2(ENG_FIELDS_EXPAND2(__VA_ARGS__))))
#define ENG_FIELDS_EXPAND2(...) __VA_ARGS__
#define ENG_FIELDS_EACH(Type, f, ...) engSink(#f, &Type::f); __VA_OPT__(ENG_FIELDS_AGAIN ENG_FIELDS_PARENS (Type, __VA_ARGS__))
#define ENG_FIELDS_AGAIN() ENG_FIELDS_EACH

#define ENG_METHOD(Type, name) ::eng::detail::methodSpec(#name, &Type::name)
#define ENG_CONCAT_INNER(a, b) a##b
#define ENG_CONCAT(a, b) ENG_CONCAT_INNER(a, b)
#define ENG_REGISTER(Type, ...)                                                                   \
    static const ::eng::detail::Registration ENG_CONCAT(engRegistrar_, __LINE__)(                \
        ::eng::detail::classSpec<Type>(#Type), {__VA_ARGS__})
