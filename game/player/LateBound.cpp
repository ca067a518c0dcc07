/*
 * Looks up components by registered class, field or method name, and reads, writes or calls them
 * through their class info. The lookups share one test that skips destroyed and unregistered
 * components. Reads and writes go through JSON: the component's registered fields are written out,
 * and a write changes one entry and reads the set back. During that read a context tied to the
 * component's world turns stored references into objects and templates again.
 */
#include "game/player/LateBound.h"

#include <exception>
#include <string>

#include "engine/assets/scene_loader.h"
#include "engine/core/refs.h"

namespace nuko {

namespace {

// Resolves the references met while a live behaviour's fields are read back: runtime ids to
// the world's objects, names to active objects, templates through the asset library.
class LiveContext : public eng::LoadContext {
public:
    explicit LiveContext(eng::World& w) : world_(w) {}
    eng::Object* resolveObject(const std::string& ref) override { return world_.find(ref); }
    eng::Object* resolveRuntime(std::uint64_t id) override { return world_.objectById(id); }
    std::shared_ptr<const eng::TemplateData> resolveTemplate(const std::string& name) override {
        return world_.assets().findTemplate(name);
    }
    // Accepts any asset name without checking it.
    void checkAsset(const std::string&, const std::string&) override {}

private:
    eng::World& world_;
};

// The null test lets callers use classInfo() directly once this returns true.
bool live(const eng::Component& c) { return !c.isDestroyed() && c.classInfo() != nullptr; }

}  // namespace

// Does not look at whether the object is active, unlike behavioursNamed, which skips inactive
// ones.
eng::Component* behaviourNamed(const eng::Object& o, std::string_view className) {
    for (auto& c : o.components())
        if (live(*c) && c->classInfo()->name == className) return c.get();
    return nullptr;
}

std::vector<eng::Component*> behavioursNamed(eng::World& world, std::string_view className) {
    std::vector<eng::Component*> out;
    for (eng::Object* o : world.allObjects()) {
        if (!o->activeInHierarchy() || o->isDestroyed()) continue;
        for (auto& c : o->components())
            if (live(*c) && c->classInfo()->name == className) out.push_back(c.get());
    }
    return out;
}

eng::Component* behaviourWithField(const eng::Object& o, std::string_view field) {
    for (auto& c : o.components())
        if (live(*c) && c->classInfo()->hasField(field)) return c.get();
    return nullptr;
}

eng::Component* behaviourWithMethod(const eng::Object& o, std::string_view method) {
    for (auto& c : o.components())
        if (live(*c) && c->classInfo()->findMethod(method)) return c.get();
    return nullptr;
}

bool setFieldByName(eng::Component& c, std::string_view field, const eng::Json& value) {
    const eng::ClassInfo* cls = c.classInfo();
    // Only registered fields can be set: ControlNukoIphone leaves VelocidadAuxiliar out of its
    // ENG_FIELDS, so that name returns false here, while Velocidad passes.
    if (!cls || !cls->hasField(field)) return false;
    // The registered reader gives every field it is not handed its default, so the whole set
    // goes back in with the one value changed.
    eng::Json all = cls->writeFields(c);
    all[std::string(field)] = value;
    LiveContext ctx(c.world());
    // Must be in place before readFields, since the set being read back can hold references
    // besides the changed value. The context is declared first and so outlives the scope.
    eng::LoadContext::Scope scope(&ctx);
    try {
        cls->readFields(all, c);
    } catch (const std::exception& e) {
        // A value of the wrong kind ends as a warning and a false result; the exception does not
        // reach the caller.
        c.world().warn(cls->name + "." + std::string(field) + " could not take " + value.dump() + ": " + e.what());
        return false;
    }
    return true;
}

eng::Json fieldByName(const eng::Component& c, std::string_view field) {
    const eng::ClassInfo* cls = c.classInfo();
    if (!cls || !cls->hasField(field)) return nullptr;
    eng::Json all = cls->writeFields(c);
    auto it = all.find(std::string(field));
    // A null result is therefore ambiguous: no such field, no entry written for it, or a field
    // whose value is itself null.
    return it == all.end() ? eng::Json() : *it;
}

bool callByName(eng::Component& c, std::string_view method, const eng::Json& arg) {
    const eng::ClassInfo* cls = c.classInfo();
    const eng::MethodFn* fn = cls ? cls->findMethod(method) : nullptr;
    if (!fn) return false;
    (*fn)(c, arg);
    // True means the method was found and run; it says nothing about what the method achieved.
    return true;
}

}  // namespace nuko
