// The registry's field tables and named methods: the only code that reads and writes the fields
// of registered classes, so that no class's own unit compiles JSON conversions.

#include "engine/core/registry.h"

#include <algorithm>
#include <cstring>

#include <nlohmann/json.hpp>

// nlohmann-json's own error for the same fault, word for word.
#define ENG_JSON_TYPE_ERROR(id, what, j) \
    throw nlohmann::detail::type_error::create(id, nlohmann::detail::concat(what, (j).type_name()), &(j))

#include "engine/core/component.h"
#include "engine/core/json_fields.h"
#include "engine/core/json_value.h"
#include "engine/core/math.h"
#include "engine/core/refs.h"
#include "engine/core/serialize.h"

namespace eng {

// The tag carries a type and no value: overload resolution picks the table at compile time, and a
// field type without such an overload does not compile.
const FieldType& fieldType(FieldTag<bool>) { return detail::JsonField<bool>::type; }
const FieldType& fieldType(FieldTag<int>) { return detail::JsonField<int>::type; }
const FieldType& fieldType(FieldTag<unsigned>) { return detail::JsonField<unsigned>::type; }
const FieldType& fieldType(FieldTag<long long>) { return detail::JsonField<long long>::type; }
const FieldType& fieldType(FieldTag<float>) { return detail::JsonField<float>::type; }
const FieldType& fieldType(FieldTag<double>) { return detail::JsonField<double>::type; }
const FieldType& fieldType(FieldTag<std::string>) { return detail::JsonField<std::string>::type; }
const FieldType& fieldType(FieldTag<Json>) { return detail::JsonField<Json>::type; }
const FieldType& fieldType(FieldTag<Vec2>) { return detail::JsonField<Vec2>::type; }
const FieldType& fieldType(FieldTag<Vec3>) { return detail::JsonField<Vec3>::type; }
const FieldType& fieldType(FieldTag<Color>) { return detail::JsonField<Color>::type; }
namespace {
struct ObjectRefField {
    static void remap(void* f, const RefRemap& map) {
        // Rewrites the reference only if its target is alive and the map has a counterpart for it;
        // one that points outside the copied objects stays as it is. map.moved counts the
        // rewrites.
        ObjectRef& r = *static_cast<ObjectRef*>(f);
        if (Object* o = r.get())
            if (Object* to = map.object(o)) {
                r = ObjectRef(to);
                ++map.moved;
            }
    }
    static inline const FieldType type{&detail::JsonField<ObjectRef>::read, &detail::JsonField<ObjectRef>::write,
                                       &detail::JsonField<ObjectRef>::assign, &remap};
};
struct TemplateRefField {
    static void templates(const void* f, std::vector<const TemplateRef*>& out) {
        const TemplateRef& t = *static_cast<const TemplateRef*>(f);
        // Hands out the address of the field itself, so the entries in out hold only as long as
        // the component does. Empty references are left out.
        if (t) out.push_back(&t);
    }
    // The null is the remap entry: a template is not an object with a counterpart in the map.
    // Users of the table test remap and templates before calling them.
    static inline const FieldType type{&detail::JsonField<TemplateRef>::read, &detail::JsonField<TemplateRef>::write,
                                       &detail::JsonField<TemplateRef>::assign, nullptr, &templates};
};
}  // namespace
const FieldType& fieldType(FieldTag<ObjectRef>) { return ObjectRefField::type; }
const FieldType& fieldType(FieldTag<TemplateRef>) { return TemplateRefField::type; }
const FieldType& fieldType(FieldTag<AssetRef<SpriteKind>>) { return detail::JsonField<SpriteRef>::type; }
const FieldType& fieldType(FieldTag<AssetRef<ClipKind>>) { return detail::JsonField<ClipRef>::type; }

// The tree is const from here on, so holders that share it cannot change it under one another.
JsonValue::JsonValue(const Json& j) : value_(std::make_shared<const Json>(j)) {}
JsonValue::JsonValue(Json&& j) : value_(std::make_shared<const Json>(std::move(j))) {}
const Json& JsonValue::get() const {
    // An empty JsonValue reads as JSON null; being static, the value can be returned by reference.
    static const Json null;
    return value_ ? *value_ : null;
}
bool JsonValue::isNull() const { return get().is_null(); }

namespace {
struct JsonValueField {
    static void read(const Json& j, void* f) { *static_cast<JsonValue*>(f) = JsonValue(j.get<Json>()); }
    static void write(Json& j, const void* f) { j = static_cast<const JsonValue*>(f)->get(); }
    static void assign(void* f, const void* from) { *static_cast<JsonValue*>(f) = *static_cast<const JsonValue*>(from); }
    static inline const FieldType type{&read, &write, &assign};
};
}  // namespace
const FieldType& fieldType(FieldTag<JsonValue>) { return JsonValueField::type; }

namespace detail {

std::size_t jsonArraySize(const Json& j) {
    if (!j.is_array()) ENG_JSON_TYPE_ERROR(302, "type must be array, but is ", j);
    return j.size();
}
// Does not check i or the type: call jsonArraySize first, which throws on anything but an array,
// and stay below its result.
const Json& jsonArrayAt(const Json& j, std::size_t i) { return j[i]; }
void jsonMakeArray(Json& j) { j = Json::array(); }
Json& jsonAppend(Json& j) {
    j.push_back(Json());
    // The reference holds only until the next append, which may move the elements.
    return j.back();
}
bool jsonIsNull(const Json& j) { return j.is_null(); }

// Sets every listed field, so values left from earlier use do not survive: with slots x and y,
// {"x": 5} reads x and copies y from defaults. Keys without a slot are ignored. If a read throws,
// the fields before it are already changed.
void readStructFields(const Json& j, void* s, const void* defaults, const std::vector<FieldSlot>& slots) {
    if (!j.is_object()) ENG_JSON_TYPE_ERROR(306, "cannot use value() with ", j);
    for (const FieldSlot& f : slots) {
        char* field = static_cast<char*>(s) + f.offset;
        auto it = j.find(f.name);
        if (it != j.end()) f.type->read(*it, field);
        else f.type->assign(field, static_cast<const char*>(defaults) + f.offset);
    }
}

void writeStructFields(Json& j, const void* s, const std::vector<FieldSlot>& slots) {
    j = Json::object();
    // j[f.name] adds the key as null, and write then fills it in place.
    for (const FieldSlot& f : slots) f.type->write(j[f.name], static_cast<const char*>(s) + f.offset);
}

const std::string& memberKeyOf(const char* typeName, const void* bytes, std::size_t size) {
    // The buffer is reused, so the returned reference is good only until the next call on the same
    // thread; copy the key to keep it.
    thread_local std::string key;
    key.assign(typeName);
    // Appended with an explicit size because the bytes may contain zeros, at which a C string
    // would end.
    key.append(static_cast<const char*>(bytes), size);
    return key;
}

namespace {

// The fields of one class, shared by its readFields and writeFields.
struct FieldTable {
    std::vector<FieldSlot> slots;
    std::shared_ptr<Component> (*create)() = nullptr;
};

// Offsets count bytes from the Component part of the object, not from the start of the derived
// class, so slots must be measured from there too.
char* at(Component& c, const FieldSlot& s) { return reinterpret_cast<char*>(&c) + s.offset; }
const char* at(const Component& c, const FieldSlot& s) { return reinterpret_cast<const char*>(&c) + s.offset; }

struct ReadFields {
    std::shared_ptr<const FieldTable> table;
    void operator()(const Json& j, Component& c) const {
        // A class without fields accepts any JSON here, even null, because this comes before the
        // object check.
        if (table->slots.empty()) return;
        // Reading a field from anything but an object fails as json.value() does.
        if (!j.is_object()) ENG_JSON_TYPE_ERROR(306, "cannot use value() with ", j);
        std::shared_ptr<Component> defaults;  // made for the first missing key
        for (const FieldSlot& s : table->slots) {
            auto it = j.find(s.name);
            if (it != j.end()) {
                s.type->read(*it, at(c, s));
            } else {
                // One fresh instance serves all missing keys of this call, and none is made when
                // every key is present. It supplies the defaults that the class's own construction
                // sets.
                if (!defaults) defaults = table->create();
                s.type->assign(at(c, s), at(*defaults, s));
            }
        }
    }
};

struct WriteFields {
    std::shared_ptr<const FieldTable> table;
    Json operator()(const Component& c) const {
        // Gives {} and not null, so the result of writing is an object for every class.
        if (table->slots.empty()) return Json::object();
        Json j = Json::object();
        for (const FieldSlot& s : table->slots) s.type->write(j[s.name], at(c, s));
        return j;
    }
};

struct RemapFields {
    std::shared_ptr<const FieldTable> table;
    void operator()(Component& c, const RefRemap& map) const {
        for (const FieldSlot& s : table->slots)
            if (s.type->remap) s.type->remap(at(c, s), map);
    }
};

struct TemplatesOf {
    std::shared_ptr<const FieldTable> table;
    void operator()(const Component& c, std::vector<const TemplateRef*>& out) const {
        for (const FieldSlot& s : table->slots)
            if (s.type->templates) s.type->templates(at(c, s), out);
    }
};

// fn has lost its type, and the thunk is what knows how to call it, so the two must stay paired.
// The name is the functor's own copy, independent of the MethodSpec it came from.
struct MemberCall {
    MethodThunk thunk;
    ErasedMember fn;
    std::string name;
    void operator()(Component& c, const Json& arg) const { thunk(c, arg, fn, name); }
};

}  // namespace

ClassInfo classInfoFrom(const ClassSpec& spec) {
    ClassInfo info;
    info.name = spec.name;
    info.type = *spec.type;
    info.create = spec.create;
    auto table = std::make_shared<FieldTable>();
    table->create = spec.create;
    if (spec.describe) {
        // describe needs a live object to measure the fields on. The probe is dropped after this
        // block, but its offsets fit every instance of the class.
        std::shared_ptr<Component> probe = spec.create();
        spec.describe(*probe, table->slots);
        for (const FieldSlot& s : table->slots) info.fieldNames.emplace_back(s.name);
        // unique removes only neighbouring duplicates, hence the sort: b, a, b becomes a, b. The
        // slots themselves keep the order in which describe listed them.
        std::sort(info.fieldNames.begin(), info.fieldNames.end());
        info.fieldNames.erase(std::unique(info.fieldNames.begin(), info.fieldNames.end()), info.fieldNames.end());
    }
    // The four functors share one table, which stays alive as long as any copy of them. It must be
    // complete by now, as they see it as const.
    info.readFields = ReadFields{table};
    info.writeFields = WriteFields{table};
    info.remapRefs = RemapFields{table};
    info.templatesOf = TemplatesOf{table};
    info.reassign = spec.reassign;
    return info;
}

MethodSpec::MethodSpec(const char* name, MethodThunk thunk, ErasedMember fn, std::string key)
    : name_(name), thunk_(thunk), fn_(fn), key_(std::move(key)) {}
MethodSpec::MethodSpec(std::pair<std::string, MethodFn> named) : name_(std::move(named.first)), named_(std::move(named.second)) {}
MethodSpec::~MethodSpec() = default;

MethodSpec::operator std::pair<std::string, MethodFn>() const {
    // Without a thunk the spec already carries a finished MethodFn, which is passed on as it is
    // and records no name.
    if (!thunk_) return {name_, named_};
    // The conversion has a side effect: it files the name under the member's key, so this happens
    // when the spec is registered and not when it is built.
    rememberMethodName(key_, name_);
    return {name_, MemberCall{thunk_, fn_, name_}};
}

Registration::Registration(const ClassSpec& spec, std::initializer_list<MethodSpec> methods) {
    ClassInfo info = classInfoFrom(spec);
    for (const MethodSpec& m : methods) {
        // Elements of an initializer_list are const, so the conversion yields a pair of its own,
        // which can then be moved from.
        auto named = static_cast<std::pair<std::string, MethodFn>>(m);
        info.methods.emplace(std::move(named.first), std::move(named.second));
    }
    // The methods must be in before this call, since info is moved away by it.
    Registry::instance().add(std::move(info));
}

// Takes a ClassInfo that is already built, so only the methods are added and no field table is
// made.
Registrar::Registrar(ClassInfo info, std::vector<std::pair<std::string, MethodFn>> methods) {
    for (auto& [n, m] : methods) info.methods.emplace(n, std::move(m));
    Registry::instance().add(std::move(info));
}

}  // namespace detail
}  // namespace eng
