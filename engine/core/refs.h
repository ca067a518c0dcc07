#pragma once
// References that scene data sets and that read as missing once their target is destroyed:
//   ObjectRef       another object of the same scene (or template)
//   Ref<T>          a component of type T on such an object
//   TemplateRef     a template (scene fragment) by name
//   AssetRef<Kind>  a sprite or sound clip by name (SpriteRef, ClipRef)
// In scene data a reference is the id (or unique name) of the object, the template's name,
// or the asset's name, as a string; null is no reference.

#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/object.h"
#include "engine/core/registry.h"

namespace eng {

struct TemplateData;

// While scene data is read, the loader installs a context that resolves reference texts.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // Returns the object, or nullptr when this pass only validates; throws DataError when
    // there is no such object.
    virtual Object* resolveObject(const std::string& ref) = 0;
    // An object of the running world by runtime id (used when copying live objects).
    virtual Object* resolveRuntime(std::uint64_t id) = 0;
    virtual std::shared_ptr<const TemplateData> resolveTemplate(const std::string& name) = 0;
    virtual void checkAsset(const std::string& kind, const std::string& name) = 0;

    static LoadContext* current();
    // Installs a context for the lifetime of the scope object.
    class Scope {
    public:
        explicit Scope(LoadContext* ctx);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    private:
        LoadContext* previous_;
    };
};

// A reference names one life of its target: an object the world takes back and hands out again
// as a new copy of its template (World::instantiate) has a new id, and references to its
// earlier life read as missing.
class ObjectRef {
public:
    ObjectRef() = default;
    ObjectRef(Object* o) {  // NOLINT: implicit on purpose
        if (o) {
            target_ = o->weak_from_this();
            id_ = o->id();
        }
    }
    Object* get() const {
        auto s = target_.lock();
        return s && s->id() == id_ ? s.get() : nullptr;
    }
    Object* operator->() const { return get(); }
    Object& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Object* o) const { return get() == o; }

private:
    std::weak_ptr<Object> target_;
    std::uint64_t id_ = 0;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* c) {  // NOLINT: implicit on purpose
        if (c) {
            target_ = std::static_pointer_cast<T>(static_cast<Component*>(c)->shared_from_this());
            objectId_ = static_cast<Component*>(c)->object().id();
        }
    }
    T* get() const {
        auto s = target_.lock();
        return s && !s->isDestroyed() && static_cast<const Component*>(s.get())->object().id() == objectId_ ? s.get() : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    std::weak_ptr<T> target_;
    std::uint64_t objectId_ = 0;  // the life of its object it names (see ObjectRef)
};

class TemplateRef {
public:
    TemplateRef() = default;
    TemplateRef(std::string name, std::shared_ptr<const TemplateData> data) : name_(std::move(name)), data_(std::move(data)) {}
    const std::string& name() const { return name_; }
    const std::shared_ptr<const TemplateData>& data() const { return data_; }
    explicit operator bool() const { return data_ != nullptr; }

private:
    std::string name_;
    std::shared_ptr<const TemplateData> data_;
};

template <class Kind>
class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    explicit operator bool() const { return !name_.empty(); }
    bool operator==(const AssetRef&) const = default;

private:
    std::string name_;
};
struct SpriteKind { static constexpr const char* name = "sprite"; };
struct ClipKind { static constexpr const char* name = "clip"; };
using SpriteRef = AssetRef<SpriteKind>;
using ClipRef = AssetRef<ClipKind>;

// JSON forms. Written as {"ref": <runtime id>, "name": <object name>} so that copies of live
// objects resolve exactly and reports stay readable.
Object* objectFromJson(const nlohmann::json& j);
void objectToJson(nlohmann::json& j, const Object* o);

inline void to_json(nlohmann::json& j, const ObjectRef& r) { objectToJson(j, r.get()); }
inline void from_json(const nlohmann::json& j, ObjectRef& r) { r = ObjectRef(objectFromJson(j)); }

template <class T>
void to_json(nlohmann::json& j, const Ref<T>& r) {
    objectToJson(j, r ? &r->object() : nullptr);
}
[[noreturn]] void throwMissingComponent(const Object& o, std::type_index type);
template <class T>
void from_json(const nlohmann::json& j, Ref<T>& r) {
    Object* o = objectFromJson(j);
    if (!o) { r = Ref<T>(); return; }
    T* c = o->get<T>();
    if (!c) throwMissingComponent(*o, typeid(T));
    r = Ref<T>(c);
}

void to_json(nlohmann::json& j, const TemplateRef& r);
void from_json(const nlohmann::json& j, TemplateRef& r);

// An asset's name, null for none; reading checks the name against the assets of its kind.
void assetToJson(nlohmann::json& j, const std::string& name);
std::string assetFromJson(const nlohmann::json& j, const char* kind);

template <class Kind>
void to_json(nlohmann::json& j, const AssetRef<Kind>& r) {
    assetToJson(j, r.name());
}
template <class Kind>
void from_json(const nlohmann::json& j, AssetRef<Kind>& r) {
    r = AssetRef<Kind>(assetFromJson(j, Kind::name));
}

namespace detail {
template <class T> struct RefField {
    static void read(const Json& j, void* f) {
        Ref<T> r;
        from_json(j, r);
        *static_cast<Ref<T>*>(f) = std::move(r);
    }
    static void write(Json& j, const void* f) { to_json(j, *static_cast<const Ref<T>*>(f)); }
    static void assign(void* f, const void* from) { *static_cast<Ref<T>*>(f) = *static_cast<const Ref<T>*>(from); }
    static void remap(void* f, const RefRemap& map) {
        Ref<T>& r = *static_cast<Ref<T>*>(f);
        if (T* c = r.get())
            if (Component* to = map.component(c)) {
                r = Ref<T>(static_cast<T*>(to));
                ++map.moved;
            }
    }
    static inline const FieldType type{&read, &write, &assign, &remap};
};
}  // namespace detail

template <class T> const FieldType& fieldType(FieldTag<Ref<T>>) { return detail::RefField<T>::type; }

}  // namespace eng
