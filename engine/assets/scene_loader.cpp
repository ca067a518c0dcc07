/*
 * Turns JSON text into live objects in two stages. A Checker reads a scene or template into plain
 * ObjectData, gathers its faults and tries the field values on scratch components; a SceneBuilder
 * then creates detached objects from that data, applies the values and wakes the objects. Both
 * stages read values through the same functions, which ask the thread's current LoadContext what a
 * reference means: CheckContext only judges it, a Fragment gives back the object. In both stages
 * the objects come first and their field values after, since a reference may name an object
 * further down. AssetLibrary keeps checked templates by name, and a template is loaded when
 * something being read first names it.
 */
#include "engine/assets/scene_loader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/refs.h"
#include "engine/core/serialize.h"
#include "engine/core/world.h"

namespace eng {

using Json = nlohmann::json;
namespace fs = std::filesystem;

// ---- asset kinds

namespace {
// The map is created on the first call, so a kind registered from another file's static
// initialiser still finds it ready.
std::map<std::string, AssetChecker>& assetKinds() {
    static std::map<std::string, AssetChecker> kinds;
    return kinds;
}
// Null except while a LoadContext::Scope is alive on this thread; the reading functions below take
// null to mean that no file is being loaded.
thread_local LoadContext* currentContext = nullptr;
}  // namespace

// Registering a kind a second time replaces its checker.
void registerAssetKind(const std::string& kind, AssetChecker checker) { assetKinds()[kind] = std::move(checker); }

// A kind without a registered checker accepts any name, so a program that leaves a kind
// unregistered can still load files that mention its assets.
bool assetExists(const std::string& kind, const std::string& name) {
    auto it = assetKinds().find(kind);
    return it == assetKinds().end() || it->second(name);
}

namespace {
// The innermost log on this thread, the one that note() writes to; null when no names are being
// collected.
thread_local AssetNameLog* currentNameLog = nullptr;
}  // namespace

// Logs nest like a stack: the newest one receives the names and its destructor brings the previous
// one back. They must therefore end in reverse order, on the thread that made them. Names noted
// while an inner log lives do not reach the outer one.
AssetNameLog::AssetNameLog() : previous_(currentNameLog) { currentNameLog = this; }
AssetNameLog::~AssetNameLog() { currentNameLog = previous_; }

// A kind that was never noted gives a shared empty set, so the returned reference is valid and the
// log itself is left unchanged.
const std::set<std::string>& AssetNameLog::names(const std::string& kind) const {
    static const std::set<std::string> none;
    auto it = names_.find(kind);
    return it == names_.end() ? none : it->second;
}

void AssetNameLog::note(const char* kind, const std::string& name) {
    if (currentNameLog && !name.empty()) currentNameLog->names_[kind].insert(name);
}

// ---- references

LoadContext* LoadContext::current() { return currentContext; }
// Saves the context it replaces, because scopes nest: checking a field that names a template can
// load that template, whose own fields are checked under another context. The destructor restores
// the outer one even when the inner check throws.
LoadContext::Scope::Scope(LoadContext* ctx) : previous_(currentContext) { currentContext = ctx; }
LoadContext::Scope::~Scope() { currentContext = previous_; }

// Takes the two forms a reference can have: a string (id or name) from a file, and {"ref": id} as
// objectToJson writes it for a live object. Null is no proof of failure: a null value, a missing
// context and a reference that CheckContext accepts give it as well. A bad reference is reported
// by throwing.
Object* objectFromJson(const Json& j) {
    if (j.is_null()) return nullptr;
    LoadContext* ctx = LoadContext::current();
    if (j.is_string()) {
        if (!ctx) return nullptr;
        return ctx->resolveObject(j.get<std::string>());
    }
    // Only an unsigned number is taken as an id, so {"ref": -1} or {"ref": "x"} goes on to the
    // error below.
    if (j.is_object() && j.contains("ref") && j["ref"].is_number_unsigned()) return ctx ? ctx->resolveRuntime(j["ref"].get<std::uint64_t>()) : nullptr;
    throw DataError("the id or name of an object (a string) or null, got " + describeJsonType(j));
}

// The name is there for a human reader only; reading back goes by "ref" alone, so two objects with
// the same name are not confused.
void objectToJson(Json& j, const Object* o) {
    if (!o) { j = nullptr; return; }
    j = Json{{"ref", o->id()}, {"name", o->name()}};
}

// The message is a phrase without a verb because Checker::fault puts "expected" in front of it.
// Keep this form in a new DataError, or the sentence shown to the user breaks.
void throwMissingComponent(const Object& o, std::type_index type) {
    const ClassInfo* cls = Registry::instance().find(type);
    throw DataError("an object with a " + (cls ? cls->name : std::string(type.name())) + " component, but \"" + o.name() +
                    "\" has none");
}

void to_json(Json& j, const TemplateRef& r) { j = r ? Json(r.name()) : Json(); }
// Keeps the name together with the loaded data, so reading one can load another file. Without a
// context there is no library to ask, and it throws where objectFromJson would give null.
void from_json(const Json& j, TemplateRef& r) {
    if (j.is_null()) { r = TemplateRef(); return; }
    if (!j.is_string()) throw DataError("the name of a template (a string), got " + describeJsonType(j));
    auto name = j.get<std::string>();
    LoadContext* ctx = LoadContext::current();
    if (!ctx) throw DataError("a template reference read outside of scene loading");
    r = TemplateRef(name, ctx->resolveTemplate(name));
}

void assetToJson(Json& j, const std::string& name) { j = name.empty() ? Json() : Json(name); }
// The check comes before the note, so a name refused during checking is not logged. While
// building, Fragment::checkAsset accepts everything and the name is only noted. Null becomes the
// empty name, which assetToJson writes as null again.
std::string assetFromJson(const Json& j, const char* kind) {
    if (j.is_null()) return {};
    if (!j.is_string()) throw std::invalid_argument(std::string("the name of a ") + kind);
    auto name = j.get<std::string>();
    if (auto* ctx = LoadContext::current()) ctx->checkAsset(kind, name);
    AssetNameLog::note(kind, name);
    return name;
}

// ---- reading and checking

namespace {

// How many templates may be placed one inside the other (each check of a template runs inside
// the check of the file that places it).
constexpr int kMaxTemplateNesting = 16;

// The line and column of the character the parser stopped at (`byte` counts it).
std::string lineColumn(const std::string& text, std::size_t byte) {
    std::size_t line = 1, col = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') { ++line; col = 1; } else ++col;
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

// `shown` is the name put in front of the messages; it need not be a file, since parseScene passes
// text from memory.
Json parseJsonText(const std::string& text, const std::string& shown) {
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::parse_error& e) {
        // The library's text carries its own position ("parse error at line 1, column 4: ");
        // ours, counted from the byte it stopped at, is the one shown.
        std::string what = e.what();
        auto pos = what.find("parse error");
        if (pos != std::string::npos) {
            what = what.substr(pos);
            if (auto colon = what.find(": "); colon != std::string::npos) what = what.substr(colon + 2);
        }
        throw LoadError(shown + ": not valid JSON at " + lineColumn(text, e.byte) + ": " + what);
    }
    // The checks and the build call themselves once per level of nested children, so a bound on
    // the depth here also bounds their recursion.
    if (auto deep = jsonTooDeep(j))
        throw LoadError(shown + ": " + *deep + ": expected at most " + std::to_string(kMaxJsonNesting) +
                        " levels of nested arrays and objects");
    return j;
}

Json readJsonFile(const std::string& path, const std::string& shown) {
    std::error_code ec;
    // On Linux a stream can open a folder and then read nothing from it, which would come out as a
    // confusing JSON error. With `ec` a path that does not exist does not throw here and reaches
    // the "cannot open" message.
    if (fs::is_directory(path, ec)) throw LoadError(shown + ": is a folder, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LoadError(shown + ": cannot open the file");
    std::stringstream ss;
    ss << in.rdbuf();
    return parseJsonText(ss.str(), shown);
}

// Derives the wording from a field's default value. The whole-number test has to come first,
// because is_number() is true for whole numbers too. A null default is taken for a reference that
// is not set.
std::string expectedFrom(const Json& def) {
    if (def.is_number_integer() || def.is_number_unsigned()) return "a whole number";
    if (def.is_number()) return "a number";
    if (def.is_boolean()) return "true or false";
    if (def.is_string()) return "a string";
    if (def.is_array()) return "an array";
    if (def.is_object()) return "an object";
    return "a reference (a string) or null";
}

// Cuts the library's tag, so "[json.exception.type_error.302] type must be string" becomes "type
// must be string". Text without the tag is returned as it came.
std::string stripJsonPrefix(std::string what) {
    if (what.rfind("[json.exception.", 0) == 0) {
        auto close = what.find("] ");
        if (close != std::string::npos) what = what.substr(close + 2);
    }
    return what;
}

class Checker;

// Validation pass: references are checked against the file's ids and names, nothing is built.
class CheckContext : public LoadContext {
public:
    // `outside`: a reference to no object of the file may name one of a file that places it
    // (a group read on its own).
    CheckContext(AssetLibrary& lib, const std::map<std::string, int>& ids, const std::map<std::string, int>& names,
                 bool outside = false)
        : lib_(lib), ids_(ids), names_(names), outside_(outside) {}
    // Returns null for a good reference as well, since no object exists yet; the answer lies in
    // whether it throws. An id wins over a name, and a name counts only when exactly one object
    // has it: with two objects named "Door", a reference to "Door" is refused.
    Object* resolveObject(const std::string& ref) override {
        if (ids_.count(ref)) return nullptr;
        byName = true;  // a name may not stay unique in a file that places this one
        auto it = names_.find(ref);
        if (it != names_.end() && it->second == 1) return nullptr;
        if (it != names_.end())
            throw DataError("a reference to one object, but " + std::to_string(it->second) + " objects are named \"" + ref +
                            "\" (give the target an \"id\")");
        if (outside_) return nullptr;
        throw DataError("the id or name of an object in this file, got \"" + ref + "\"");
    }
    bool byName = false;  // set once a reference is not to an id of the file
    // A live object's id cannot be judged from a file, so it passes.
    Object* resolveRuntime(std::uint64_t) override { return nullptr; }
    // A template that fails to load is turned into a DataError, so its message becomes one fault
    // of the field that names it and the check of the outer file goes on. A group is refused
    // because it has no single root to make an object from.
    std::shared_ptr<const TemplateData> resolveTemplate(const std::string& name) override {
        std::shared_ptr<const TemplateData> t;
        try {
            t = lib_.findTemplate(name);
        } catch (const LoadError& e) {
            throw DataError(std::string("a template that loads; ") + e.what());
        }
        if (!t) throw DataError("the name of a template or resource, got \"" + name + "\"");
        if (t->group) throw DataError("the name of a template of one object; \"" + name + "\" is a group of objects, placed only in scene data");
        return t;
    }
    void checkAsset(const std::string& kind, const std::string& name) override {
        if (!assetExists(kind, name)) throw DataError("the name of a " + kind + ", got \"" + name + "\", which does not exist");
    }

private:
    AssetLibrary& lib_;
    // Borrowed from the Checker, not copied: the context must not outlive it, and the maps must be
    // complete before the first reference is resolved.
    const std::map<std::string, int>& ids_;
    const std::map<std::string, int>& names_;
    bool outside_;
};

// Checks one file and converts it to data. Reading the structure fills the id and name counts and
// puts the field values in a queue; checkFields or checkGroupFields must run after that, and
// throwIfFaults last. Faults are collected, so that an author sees many mistakes in one run; the
// data read is fit for building only if throwIfFaults returns.
class Checker {
public:
    Checker(AssetLibrary& lib, std::string shown) : lib_(lib), shown_(std::move(shown)) {}

    // `what` completes the word "expected", and `path` leads to the value through keys and
    // indexes, as in "/objects/2/tag". From the 31st on, faults are dropped, which keeps the text
    // short and still refuses the file.
    void fault(const std::string& path, const std::string& what) {
        if (faults_.size() < 30) faults_.push_back(shown_ + ": " + (path.empty() ? "/" : path) + ": expected " + what);
    }
    bool ok() const { return faults_.empty(); }
    // How deep the templates placed in this file nest (0 when it places none).
    int templateNesting() const { return templateNesting_; }
    // Throws a single LoadError with one fault per line.
    void throwIfFaults() {
        if (faults_.empty()) return;
        std::string all;
        for (std::size_t i = 0; i < faults_.size(); ++i) all += (i ? "\n" : "") + faults_[i];
        throw LoadError(all);
    }

    // Reads one object with its children. After a fault it goes on with what it has, so that the
    // rest is checked too. The has... flags tell a value that was given from a default, which the
    // builder needs: a placed template is changed only where the placement says something.
    ObjectData object(const Json& j, const std::string& path) {
        ObjectData d;
        if (!j.is_object()) {
            fault(path, "an object {\"name\": ..., \"components\": [...]}, got " + describeJsonType(j));
            return d;
        }
        static const std::set<std::string> keys = {"id", "name", "tag", "active", "position", "rotation", "scale",
                                                   "components", "children", "template", "set", "comment"};
        for (auto& [k, v] : j.items())
            if (k == "overrides" && j.contains("template"))
                fault(path + "/overrides", "\"overrides\" only on a placed group of objects; a template of one object takes \"set\"");
            else if (!keys.count(k)) fault(path + "/" + k, "one of the object keys id, name, tag, active, position, rotation, scale, components, children, template, set (unknown key)");
        auto str = [&](const char* key, std::string& out, bool& has) {
            if (!j.contains(key)) return;
            // A value of the wrong type still counts as given. Otherwise "name": 5 would bring a
            // second fault saying that the name is missing.
            has = true;
            if (j[key].is_string()) out = j[key].get<std::string>();
            else fault(path + "/" + key, std::string("a string, got ") + describeJsonType(j[key]));
        };
        bool hasId = false;
        str("id", d.id, hasId);
        str("name", d.name, d.hasName);
        str("tag", d.tag, d.hasTag);
        if (j.contains("active")) {
            d.hasActive = true;
            if (j["active"].is_boolean()) d.active = j["active"].get<bool>();
            else fault(path + "/active", "true or false, got " + describeJsonType(j["active"]));
        }
        auto vec = [&](const char* key, Vec3& out, bool& has) {
            if (!j.contains(key)) return;
            has = true;
            try {
                out = j[key].get<Vec3>();
            } catch (const std::exception& e) {
                fault(path + "/" + key, stripJsonPrefix(e.what()));
            }
        };
        vec("position", d.position, d.hasPosition);
        vec("rotation", d.rotation, d.hasRotation);
        vec("scale", d.scale, d.hasScale);

        if (j.contains("template")) {
            if (!j["template"].is_string()) {
                fault(path + "/template", "the name of a template, got " + describeJsonType(j["template"]));
            } else {
                std::string tname = j["template"].get<std::string>();
                try {
                    // May read and check another file before it returns. If that fails or finds
                    // nothing, d.templ stays null, and the code below tests for this and goes on.
                    d.templ = lib_.findTemplate(tname);
                    if (!d.templ) fault(path + "/template", "the name of a template or resource, got \"" + tname + "\"");
                    else if (d.templ->group) {
                        fault(path + "/template", "a template of one object here; \"" + tname +
                                                      "\" is a group of objects, placed only in a list of objects");
                        // A group leaves its root unset, so it is dropped here before the "set"
                        // checks look for components on that root.
                        d.templ = nullptr;
                    } else templateNesting_ = std::max(templateNesting_, d.templ->nesting);
                } catch (const LoadError& e) {
                    fault(path + "/template", std::string("a template that loads; ") + e.what());
                }
            }
            if (j.contains("components")) fault(path, "either \"template\" or \"components\", not both");
            children(d, j, path);
            if (j.contains("set")) {
                if (!j["set"].is_object()) fault(path + "/set", "an object {\"ClassName\": {field: value}}, got " + describeJsonType(j["set"]));
                else
                    for (auto& [cls, fields] : j["set"].items()) {
                        const ClassInfo* info = Registry::instance().find(cls);
                        std::string p = path + "/set/" + cls;
                        if (!info) { fault(p, "the name of a component class, got \"" + cls + "\""); continue; }
                        if (d.templ && !rootHas(d.templ->root, info)) fault(p, "a component of the template's root object (\"" + cls + "\" is not on it)");
                        if (!fields.is_object()) { fault(p, "an object of field values, got " + describeJsonType(fields)); continue; }
                        // Kept apart from the template's data, which other placements share; the
                        // builder merges it into a copy of the component's fields.
                        d.set[cls] = fields;
                        pendingFields_.push_back({info, fields, p});
                    }
            }
            // The placement is then counted in names_ under the name its object will have, and
            // references in this file can use that name.
            if (!d.hasName && d.templ) d.name = d.templ->root.name;
        } else {
            if (!d.hasName) fault(path, "a \"name\" for the object");
            if (j.contains("set")) fault(path + "/set", "\"set\" only on an object placed from a template");
            if (j.contains("components")) {
                const Json& cs = j["components"];
                if (!cs.is_array()) fault(path + "/components", "an array of components, got " + describeJsonType(cs));
                else
                    for (std::size_t i = 0; i < cs.size(); ++i) component(d, cs[i], path + "/components/" + std::to_string(i));
            }
            children(d, j, path);
        }
        if (!d.id.empty()) {
            // The count before the increment decides: the first use finds 0 and passes, the second
            // finds 1 and is a fault.
            if (ids_[d.id]++) fault(path + "/id", "an id used once in the file, \"" + d.id + "\" is used again");
        }
        // Repeated names are allowed. The count only matters when a reference uses the name.
        names_[d.name]++;
        return d;
    }

    void children(ObjectData& d, const Json& j, const std::string& path) {
        if (!j.contains("children")) return;
        const Json& ch = j["children"];
        if (!ch.is_array()) fault(path + "/children", "an array of objects, got " + describeJsonType(ch));
        else objectList(ch, path + "/children", d.children);
    }

    // A list of objects (a scene's, an object's children, a group's): a placed group's objects
    // join it in the group's place.
    void objectList(const Json& list, const std::string& path, std::vector<ObjectData>& out) {
        // Paths follow the index in the JSON list, not the place in `out`. If entry 1 is a group
        // of three objects, entry 2 lands at out[4] but its faults still say "/2".
        out.reserve(out.size() + list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            std::string p = path + "/" + std::to_string(i);
            if (auto g = groupPlaced(list[i])) placeGroup(list[i], *g, p, out);
            else out.push_back(object(list[i], p));
        }
    }

    // The group that a list entry places, if it places one.
    std::shared_ptr<const TemplateData> groupPlaced(const Json& j) {
        // Null means that the entry is to be read by object(), even if it is malformed.
        if (!j.is_object() || !j.contains("template") || !j["template"].is_string()) return nullptr;
        try {
            auto t = lib_.findTemplate(j["template"].get<std::string>());
            return t && t->group ? t : nullptr;
        } catch (const LoadError&) {
            return nullptr;  // object() reports it
        }
    }

    // The group's objects join the file: its ids and names count with the file's, its field
    // values are checked here (they may name objects of this file), and `overrides` change its
    // objects by name before they join.
    void placeGroup(const Json& j, const TemplateData& g, const std::string& path, std::vector<ObjectData>& out) {
        for (auto& [k, v] : j.items())
            if (k != "template" && k != "overrides" && k != "comment")
                fault(path + "/" + k, "only template, overrides and comment on a placed group of objects (\"" + g.name +
                                          "\" is one; unknown key)");
        templateNesting_ = std::max(templateNesting_, g.nesting);
        // The group's own ids were found unique when it was read, so a clash here is with the rest
        // of the file. Placing the same group a second time is such a clash if it holds any id:
        // the first placement has already left a count of 1.
        for (auto& [id, n] : g.ids) {
            int before = ids_[id];
            ids_[id] += n;
            if (before) fault(path, "an id used once in the file, \"" + id + "\" of the group \"" + g.name + "\" is used again");
        }
        // Two placements of a group with one "Door" bring the count to 2, and a reference to
        // "Door" by name is then refused as ambiguous.
        for (auto& [name, n] : g.names) names_[name] += n;
        // These are the group's values that name an object other than by one of its ids. The path
        // joins both places, as in "/objects/3 (trees)/objects/0/components/1".
        for (auto& f : g.fields) pendingFields_.push_back({f.cls, f.fields, path + " (" + g.name + ")" + f.path});
        // Marks where this group's copies begin, so that overrides cannot reach earlier siblings
        // with the same name. The objects are copied out of the template, whose cached data serves
        // later placements unchanged.
        std::size_t first = out.size();
        out.insert(out.end(), g.objects.begin(), g.objects.end());
        if (j.contains("overrides")) overrides(j["overrides"], g, out, first, path + "/overrides");
    }

    void overrides(const Json& j, const TemplateData& g, std::vector<ObjectData>& objs, std::size_t first,
                   const std::string& path) {
        if (!j.is_object()) {
            fault(path, "an object {\"ObjectName\": {\"set\": ..., \"children\": [...]}}, got " + describeJsonType(j));
            return;
        }
        for (auto& [name, over] : j.items()) {
            std::string p = path + "/" + name;
            // Collected anew for each name, because an override can add children and so move
            // objects in memory, which would leave older pointers dangling.
            std::vector<ObjectData*> found;
            for (std::size_t i = first; i < objs.size(); ++i) findNamed(objs[i], name, found);
            if (found.empty()) fault(p, "the name of an object of the group \"" + g.name + "\", which has no \"" + name + "\"");
            else if (found.size() > 1)
                fault(p, "the name of one object of the group \"" + g.name + "\", but " + std::to_string(found.size()) +
                             " are named \"" + name + "\"");
            else overrideObject(*found.front(), over, p);
        }
    }

    // Searches an object and the children listed in the data. It does not look inside a template
    // placed there, so the parts of that template cannot be overridden by name.
    static void findNamed(ObjectData& o, const std::string& name, std::vector<ObjectData*>& found) {
        if (o.name == name) found.push_back(&o);
        for (auto& c : o.children) findNamed(c, name, found);
    }

    void overrideObject(ObjectData& d, const Json& j, const std::string& path) {
        if (!j.is_object()) {
            fault(path, "an object of overrides (set, children, active, position), got " + describeJsonType(j));
            return;
        }
        for (auto& [k, v] : j.items()) {
            std::string p = path + "/" + k;
            if (k == "set") {
                overrideFields(d, v, p);
            } else if (k == "children") {
                // New children go after the ones the object already has. They are read like any
                // list, so they may place groups and their ids and names count with the file's.
                if (!v.is_array()) fault(p, "an array of objects, got " + describeJsonType(v));
                else objectList(v, p, d.children);
            } else if (k == "active") {
                if (!v.is_boolean()) fault(p, "true or false, got " + describeJsonType(v));
                else { d.active = v.get<bool>(); d.hasActive = true; }
            } else if (k == "position") {
                try {
                    d.position = v.get<Vec3>();
                    d.hasPosition = true;
                } catch (const std::exception& e) {
                    fault(p, stripJsonPrefix(e.what()));
                }
            } else if (k != "comment") {
                fault(p, "one of the override keys set, children, active, position (unknown key)");
            }
        }
    }

    // `set` of an override: field values merged into the object's components (or, for an object
    // placed from a template, into its placement's `set`).
    void overrideFields(ObjectData& d, const Json& v, const std::string& path) {
        if (!v.is_object()) { fault(path, "an object {\"ClassName\": {field: value}}, got " + describeJsonType(v)); return; }
        for (auto& [cls, fields] : v.items()) {
            const ClassInfo* info = Registry::instance().find(cls);
            std::string p = path + "/" + cls;
            if (!info) { fault(p, "the name of a component class, got \"" + cls + "\""); continue; }
            if (!fields.is_object()) { fault(p, "an object of field values, got " + describeJsonType(fields)); continue; }
            // An object placed from a template has no components of its own in the data, so the
            // change goes into its `set`, to be merged when it is built.
            if (d.templ) {
                if (!rootHas(d.templ->root, info)) {
                    fault(p, "a component of the template's root object (\"" + cls + "\" is not on \"" + d.name + "\")");
                    continue;
                }
                d.set[cls].merge_patch(fields);
            } else {
                ComponentData* target = nullptr;
                int count = 0;
                for (auto& c : d.components)
                    if (c.cls == info) { target = &c; ++count; }
                // The class name is the only way to say which component is meant, so two of the
                // same class on one object are as much a fault as none.
                if (count != 1) {
                    fault(p, count ? "one " + cls + " on \"" + d.name + "\", but it has " + std::to_string(count)
                                   : "a component of \"" + d.name + "\" (\"" + cls + "\" is not on it)");
                    continue;
                }
                // Merging follows JSON merge patch: fields not mentioned stay, nested objects are
                // merged, and a null takes the key out, which leaves that field at the class's
                // default.
                target->fields.merge_patch(fields);
            }
            // Queued under the override's own path, so a fault points at the overriding value and
            // not into the group's file.
            pendingFields_.push_back({info, fields, p});
        }
    }

    // Hands a group file's objects, ids, names and unchecked field values to its template.
    void giveTo(TemplateData& t) {
        // To be called after checkGroupFields, which has by then cut the queue down to the values
        // that the placing file must check again.
        t.ids = ids_;
        t.names = names_;
        t.fields = std::move(pendingFields_);
        pendingFields_.clear();
    }

    // A component with an unknown class or a malformed shape is reported and left out, so
    // ComponentData always carries a class.
    void component(ObjectData& d, const Json& j, const std::string& path) {
        if (!j.is_object()) { fault(path, "a component {\"type\": ..., fields}, got " + describeJsonType(j)); return; }
        if (!j.contains("type") || !j["type"].is_string()) { fault(path + "/type", "the component's class name as \"type\""); return; }
        std::string type = j["type"].get<std::string>();
        const ClassInfo* cls = Registry::instance().find(type);
        if (!cls) { fault(path + "/type", "the name of a component class, got \"" + type + "\""); return; }
        ComponentData cd;
        cd.cls = cls;
        for (auto& [k, v] : j.items()) {
            if (k == "type" || k == "comment") continue;
            // Belongs to the component itself and not to the class's fields, so it is taken out
            // here; passed on, it would be looked up among the field names.
            if (k == "enabled") {
                if (v.is_boolean()) cd.enabled = v.get<bool>();
                else fault(path + "/enabled", "true or false, got " + describeJsonType(v));
                continue;
            }
            cd.fields[k] = v;
        }
        // Field values are checked once every id of the file is known.
        pendingFields_.push_back({cls, cd.fields, path});
        d.components.push_back(std::move(cd));
    }

    // Second pass: every field value is read into a fresh default component.
    void checkFields() {
        CheckContext ctx(lib_, ids_, names_);
        // Makes the reading functions ask this context for as long as the values are being tried.
        LoadContext::Scope scope(&ctx);
        for (auto& pf : pendingFields_) fields(*pf.cls, pf.fields, pf.path);
    }

    // A group read on its own: every value is checked, references to objects it lacks are left
    // to the files that place it. Only the values that name an object other than by one of the
    // group's ids wait to be checked again where it is placed.
    void checkGroupFields() {
        CheckContext ctx(lib_, ids_, names_, true);
        LoadContext::Scope scope(&ctx);
        std::vector<PendingFields> again;
        for (auto& pf : pendingFields_) {
            // Cleared for each queued entry. One reference by name is enough to keep the whole
            // entry, with its other fields, for the second check.
            ctx.byName = false;
            fields(*pf.cls, pf.fields, pf.path);
            if (ctx.byName) again.push_back(std::move(pf));
        }
        pendingFields_ = std::move(again);
    }

    void fields(const ClassInfo& cls, const Json& values, const std::string& path) {
        // One scratch component and its defaults per class serve every value of the file.
        Scratch& scratch = scratch_[&cls];
        if (!scratch.component) {
            scratch.component = cls.create();
            // Written before any value is read in. The probe keeps what it is given from one value
            // to the next, but these defaults stay those of a new component.
            scratch.defaults = cls.writeFields(*scratch.component);
        }
        Component* probe = scratch.component.get();
        Json& defaults = scratch.defaults;
        for (auto& [k, v] : values.items()) {
            std::string p = path + "/" + k;
            if (!cls.hasField(k)) {
                std::string known;
                for (auto& f : cls.fieldNames) known += (known.empty() ? "" : ", ") + f;
                fault(p, "a field of " + cls.name + (known.empty() ? " (it has none)" : " (" + known + ")") + "; \"" + k + "\" is not one");
                continue;
            }
            // Its type stands for the type of the field. If the class does not write this field,
            // the lookup gives null, the type tests below let the value through and readFields
            // decides.
            const Json& def = defaults[k];
            if (def.is_number() && !v.is_number()) { fault(p, expectedFrom(def) + ", got " + describeJsonType(v)); continue; }
            // The library would cut 2.5 down to 2 without a word, so a fraction is refused here.
            // 2.0 has the same value as its floor and passes.
            if ((def.is_number_integer() || def.is_number_unsigned()) && v.is_number_float() &&
                v.get<double>() != std::floor(v.get<double>())) {
                fault(p, "a whole number, got " + describeJsonType(v));
                continue;
            }
            if (def.is_boolean() && !v.is_boolean()) { fault(p, "true or false, got " + describeJsonType(v)); continue; }
            try {
                // One field at a time, so that a bad value does not hide the next one and each
                // fault carries its own path.
                cls.readFields(Json{{k, v}}, *probe);
            } catch (const DataError& e) {
                fault(p, e.what());
            } catch (const std::exception& e) {
                fault(p, expectedFrom(def) + " (" + stripJsonPrefix(e.what()) + "), got " + describeJsonType(v));
            }
        }
    }

    // Follows a root that is itself placed from a template down to the file that lists the
    // components. The chain ends because a template that contains itself is refused while loading.
    static bool rootHas(const ObjectData& root, const ClassInfo* cls) {
        if (root.templ) return rootHas(root.templ->root, cls);
        for (auto& c : root.components)
            if (c.cls == cls) return true;
        return false;
    }

private:
    using PendingFields = PendingFieldData;
    struct Scratch {
        std::shared_ptr<Component> component;
        Json defaults;
    };
    AssetLibrary& lib_;
    std::map<const ClassInfo*, Scratch> scratch_;
    std::string shown_;
    std::vector<std::string> faults_;
    // How often each id and name occurs in the file, with the groups placed in it included.
    std::map<std::string, int> ids_, names_;
    std::vector<PendingFields> pendingFields_;
    int templateNesting_ = 0;
};

}  // namespace

namespace {

// A group file, {"objects": [...]}: checked whole, but for references to objects it lacks, which
// the files that place it must hold; its values that name objects by name are checked again
// where it is placed.
std::shared_ptr<TemplateData> readGroup(const std::string& name, const std::string& path, const Json& j, Checker& check) {
    // The caller has made sure that `j` is an object with an "objects" key, which the lookups on a
    // constant Json below rely on.
    auto t = std::make_shared<TemplateData>();
    t->name = name;
    t->file = path;
    t->group = true;
    for (auto& [k, v] : j.items())
        if (k != "objects" && k != "comment") check.fault("/" + k, "one of the group keys objects, comment (unknown key)");
    if (!j["objects"].is_array()) check.fault("/objects", "an array of objects, got " + describeJsonType(j["objects"]));
    else check.objectList(j["objects"], "/objects", t->objects);
    // A group that places nothing has nesting 1, and one that places a template of nesting 3 has
    // 4. Because the number is stored with the data, adding a level needs no walk through the
    // inner files.
    t->nesting = check.templateNesting() + 1;
    if (t->nesting > kMaxTemplateNesting)
        check.fault("", "templates placed inside templates at most " + std::to_string(kMaxTemplateNesting) +
                            " levels deep (this one holds " + std::to_string(t->nesting - 1) + ")");
    check.checkGroupFields();
    // Has to come before the hand-over, so that a group with faults never reaches the cache.
    check.throwIfFaults();
    check.giveTo(*t);
    return t;
}

}  // namespace

AssetLibrary::AssetLibrary(std::string contentRoot) : root_(std::move(contentRoot)) {}

// A file found from the working directory wins over one of the same name under the content root.
// An absolute path is never prefixed, even if nothing is there.
std::string AssetLibrary::resolvePath(const std::string& file) const {
    if (fs::exists(file) || fs::path(file).is_absolute()) return file;
    return root_ + "/" + file;
}

bool AssetLibrary::hasTemplate(const std::string& name) const {
    return fs::exists(root_ + "/templates/" + name + ".json") || fs::exists(root_ + "/resources/" + name + ".json");
}

// Gives the cached template or loads it, looking in "templates" before "resources"; null means
// that neither has the file, and a later call looks again. The lock is held during loading, which
// calls back here on the same thread for nested templates, so mutex_ must be of a kind its owner
// can lock again.
std::shared_ptr<const TemplateData> AssetLibrary::findTemplate(const std::string& name) {
    std::lock_guard lock(mutex_);
    auto it = templates_.find(name);
    if (it != templates_.end()) return it->second;
    for (const char* folder : {"templates", "resources"}) {
        std::string path = root_ + "/" + folder + "/" + name + ".json";
        if (fs::exists(path)) return loadTemplate(name, path);
    }
    return nullptr;
}

std::shared_ptr<const TemplateData> AssetLibrary::loadTemplate(const std::string& name, const std::string& path) {
    // Holds the names now being read, so if A places B and B places A, the second request for A
    // ends here instead of recursing for ever. A field that refers to the template's own name ends
    // here too, since the template is cached only after its fields are checked.
    if (loading_.count(name)) throw LoadError(path + ": the template contains itself");

    loading_.insert(name);
    // Takes the name out again on every way out, a throw included. If it stayed behind, the next
    // attempt at a broken file would wrongly say that it contains itself.
    struct Done { std::set<std::string>& s; std::string n; ~Done() { s.erase(n); } } done{loading_, name};
    Json j = readJsonFile(path, path);
    Checker check(*this, path);
    if (j.is_object() && j.contains("objects")) {
        auto group = readGroup(name, path, j, check);
        templates_[name] = group;
        return group;
    }
    Json root = j;
    // A template file may leave out its name and then takes the one it was asked for by. One whose
    // root is placed from another template is left alone, because object() gives it that
    // template's name.
    if (root.is_object() && !root.contains("name") && !root.contains("template")) root["name"] = name;
    auto t = std::make_shared<TemplateData>();
    t->name = name;
    t->file = path;
    t->root = check.object(root, "");
    t->nesting = check.templateNesting() + 1;
    if (t->nesting > kMaxTemplateNesting)
        check.fault("", "templates placed inside templates at most " + std::to_string(kMaxTemplateNesting) +
                            " levels deep (this one holds " + std::to_string(t->nesting - 1) + ")");
    check.checkFields();
    check.throwIfFaults();
    // Stored only after passing the checks, so a file with faults is read again, and reported
    // again, at the next request.
    templates_[name] = t;
    return t;
}

std::shared_ptr<SceneData> AssetLibrary::readScene(const std::string& file) {
    std::string path = resolvePath(file);
    return checkScene(readJsonFile(path, path), path);
}

// `shown` takes the place of a path in the result too: with "levels/a.json" a scene that has no
// name of its own is called "a".
std::shared_ptr<SceneData> AssetLibrary::parseScene(const std::string& text, const std::string& shown) {
    return checkScene(parseJsonText(text, shown), shown);
}

std::shared_ptr<SceneData> AssetLibrary::checkScene(const Json& j, const std::string& path) {
    Checker check(*this, path);
    auto scene = std::make_shared<SceneData>();
    scene->file = path;
    scene->name = fs::path(path).stem().string();
    if (!j.is_object()) {
        check.fault("", "a scene {\"name\": ..., \"objects\": [...]}, got " + describeJsonType(j));
        // Thrown at once because there are no keys to go on with; the faults below are gathered
        // and thrown together.
        check.throwIfFaults();
    }
    for (auto& [k, v] : j.items())
        if (k != "name" && k != "objects" && k != "comment") check.fault("/" + k, "one of the scene keys name, objects (unknown key)");
    if (j.contains("name")) {
        if (j["name"].is_string()) scene->name = j["name"].get<std::string>();
        else check.fault("/name", "a string, got " + describeJsonType(j["name"]));
    }
    if (!j.contains("objects") || !j["objects"].is_array()) {
        check.fault("/objects", "an array of objects");
    } else {
        check.objectList(j["objects"], "/objects", scene->objects);
    }
    // Must follow the object list, or a reference to a later object would look like a mistake.
    check.checkFields();
    check.throwIfFaults();
    return scene;
}

// Stops at the first bad entry, unlike the scene checks. The entries keep the order of the file,
// an empty array gives an empty list, and whether the scene files exist is not looked at here.
std::vector<BuildEntry> readBuildList(const std::string& file) {
    Json j = readJsonFile(file, file);
    std::vector<BuildEntry> out;
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array())
        throw LoadError(file + ": /scenes: expected an array of {\"name\": ..., \"file\": ...}");
    for (std::size_t i = 0; i < j["scenes"].size(); ++i) {
        const Json& e = j["scenes"][i];
        std::string p = file + ": /scenes/" + std::to_string(i);
        if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("file") || !e["file"].is_string())
            throw LoadError(p + ": expected {\"name\": \"...\", \"file\": \"scenes/....json\"}");
        out.push_back({e["name"].get<std::string>(), e["file"].get<std::string>()});
    }
    return out;
}

// ---- building

class SceneBuilder {
public:
    // Serves one build. The order is newFragment, then buildTop or copy, then applyFields, and
    // only then waking the objects, through activate or by the caller; before that they are
    // detached and references between them may still be unset. If a value cannot be applied, the
    // whole build is removed.
    explicit SceneBuilder(World& w) : world_(w) {}

    // The ids and names of one file during a build. A placed template gets a fragment of its own
    // for each copy, so two copies with the same ids inside do not take each other's references.
    struct Fragment : LoadContext {
        World* world = nullptr;
        std::map<std::string, Object*> ids;
        std::map<std::string, Object*> names;
        std::map<std::uint64_t, Object*> remap;  // live object id -> its copy
        Fragment* outer = nullptr;  // for a placed template: the file that places it
        int resolved = 0;           // references to this file's objects given out
        Object* resolveObject(const std::string& ref) override {
            if (auto it = ids.find(ref); it != ids.end()) return ++resolved, it->second;
            if (auto it = names.find(ref); it != names.end()) return ++resolved, it->second;
            // A placement's `set` may name objects of the file that places the template.
            if (outer) return outer->resolveObject(ref);
            throw DataError("the id or name of an object in this file, got \"" + ref + "\"");
        }
        // A reference inside the copied tree is turned to the copy, while one that leads out of it
        // stays on the original's target. A cloned enemy thus points at its own new child, but
        // still at the same player.
        Object* resolveRuntime(std::uint64_t id) override {
            if (auto it = remap.find(id); it != remap.end()) return ++resolved, it->second;
            return world->objectById(id);
        }
        std::shared_ptr<const TemplateData> resolveTemplate(const std::string& name) override {
            auto t = world->assets().findTemplate(name);
            if (!t) throw DataError("the name of a template or resource, got \"" + name + "\"");
            if (t->group) throw DataError("the name of a template of one object; \"" + name + "\" is a group of objects");
            return t;
        }
        // Values from files have passed the Checker by now, and those of a clone come from a live
        // component, so asset names are not looked up again.
        void checkAsset(const std::string&, const std::string&) override {}
    };

    // Held by pointer, so a fragment keeps its address while the list grows; inner fragments and
    // the pending values refer to it.
    Fragment* newFragment() {
        fragments_.push_back(std::make_unique<Fragment>());
        fragments_.back()->world = &world_;
        return fragments_.back().get();
    }

    // Builds a top-level object of this build (removed whole if the build is refused).
    Object* buildTop(const ObjectData& d, Object* parent, Fragment* frag) {
        Object* o = build(d, parent, frag);
        roots_.push_back(o);
        return o;
    }

    // Creates an object and its children without applying field values. For a placement it builds
    // the template's root with the placement as `over`, whose given values replace the root's own.
    Object* build(const ObjectData& d, Object* parent, Fragment* frag, const ObjectData* over = nullptr) {
        if (d.templ) {
            Fragment* inner = newFragment();
            inner->outer = frag;
            Object* o = build(d.templ->root, parent, inner, &d);
            // Children added to a placed template belong to its copy: its own references and
            // the placement's `set` can name them.
            for (auto& ch : d.children) build(ch, o, inner);
            // Registered in the placing file's fragment, so that file can refer to the copy by the
            // id it gave the placement.
            if (!d.id.empty()) frag->ids[d.id] = o;
            frag->names.emplace(o->name(), o);
            return o;
        }
        // Arguments are evaluated before the lambda runs, so each call repeats `over ?` to avoid
        // reading through a null pointer.
        auto pick = [&](bool has, const auto& overVal, const auto& own) { return over && has ? overVal : own; };
        Object* o = world_.createDetached(pick(over && over->hasName, over ? over->name : d.name, d.name), parent);
        std::string tag = pick(over && over->hasTag, over ? over->tag : d.tag, d.tag);
        if (!tag.empty()) o->setTag(tag);
        o->setActive(pick(over && over->hasActive, over ? over->active : d.active, d.active));
        o->setLocalPosition(pick(over && over->hasPosition, over ? over->position : d.position, d.position));
        o->setLocalEulerAngles(pick(over && over->hasRotation, over ? over->rotation : d.rotation, d.rotation));
        o->setLocalScale(pick(over && over->hasScale, over ? over->scale : d.scale, d.scale));
        if (!d.id.empty()) frag->ids[d.id] = o;
        // This is the name in the object's own file, even if a placement renames it. With "Boss"
        // placed as "Boss2", references inside the template still find "Boss", and the placing
        // file knows the object by its new name. The first object with a name keeps it.
        frag->names.emplace(d.name, o);
        for (auto& cd : d.components) {
            Component* c = o->attach(cd.cls->create(), cd.cls);
            c->enabled_ = cd.enabled;
            // A copy, because the data of a template is shared by all its placements and must not
            // take on the changes of one.
            Json fields = cd.fields;
            if (over) {
                auto it = over->set.find(cd.cls->name);
                if (it != over->set.end()) fields.merge_patch(it->second);
            }
            // Only queued: a reference may name an object that is not built yet. The fragment goes
            // along so that the name is looked up in the right file later.
            if (!fields.empty()) pending_.push_back({c, std::move(fields), frag});
        }
        for (auto& ch : d.children) build(ch, o, frag);
        return o;
    }

    // Copies a live object with its children. Each new object is entered in `remap` under the
    // original's id, so that applyFields can turn references between the originals into references
    // between the copies. Only the root's name gets "(Clone)".
    Object* copy(const Object& src, Object* parent, Fragment* frag, bool isRoot) {
        Object* o = world_.createDetached(isRoot ? src.name() + "(Clone)" : src.name(), parent);
        if (isRoot) roots_.push_back(o);
        frag->remap[src.id()] = o;
        if (!src.tag().empty()) o->setTag(src.tag());
        o->setActive(src.activeSelf());
        o->setLocalPosition(src.localPosition());
        o->setLocalEulerAngles(src.localEulerAngles());
        o->setLocalScale(src.localScale());
        for (auto& sc : src.components()) {
            if (sc->isDestroyed()) continue;
            // Without a registered class there is nothing to create the copy with or to write its
            // fields, so it is left out with a warning and the rest is still copied.
            if (!sc->classInfo()) {
                world_.warn("a " + std::string(typeid(*sc).name()) + " of \"" + src.name() + "\" is not registered and is not copied");
                continue;
            }
            Component* c = o->attach(sc->classInfo()->create(), sc->classInfo());
            c->enabled_ = sc->enabled();
            // The original's current values go through the same JSON as a file's, with objects
            // written as {"ref": id}. They wait until the whole tree is in `remap`.
            pending_.push_back({c, sc->classInfo()->writeFields(*sc), frag});
        }
        for (auto* ch : src.children()) copy(*ch, o, frag, false);
        return o;
    }

    // Applies every field value; on any fault the whole build is removed and the fault thrown.
    void applyFields(const std::string& what) {
        for (auto& p : pending_) {
            LoadContext::Scope scope(p.frag);
            try {
                p.component->classInfo()->readFields(p.fields, *p.component);
            } catch (const std::exception& e) {
                // Put together before discardAll, which removes the component and the object it is
                // read from.
                std::string msg = what + ": " + p.component->className() + " on \"" + p.component->object().name() + "\": " + e.what();
                discardAll();
                throw LoadError(msg);
            }
        }
        pending_.clear();
    }

    void discardAll() {
        for (auto* r : roots_) world_.discard(r);
        roots_.clear();
    }

    // Every object's active flag is set before the first Awake, so that all can be found.
    void activate() {
        // A top-level object without a parent counts as lying under an active one, so its own flag
        // decides.
        for (auto* r : roots_) r->refreshActive(!r->parent() || r->parent()->activeInHierarchy());
        for (auto* r : roots_)
            if (r->activeInHierarchy()) world_.activateNew(r);
    }

    std::vector<Object*> roots_;

    // Tells how many references led to an object of this build. It is meaningful only after
    // applyFields, when the references are looked up.
    int referencesResolved() const {
        int n = 0;
        for (auto& f : fragments_) n += f->resolved;
        return n;
    }

private:
    struct Pending { Component* component; Json fields; Fragment* frag; };
    World& world_;
    std::vector<std::unique_ptr<Fragment>> fragments_;
    std::vector<Pending> pending_;
};

// Expects data that has passed the checks. A value that still fails removes what was built and the
// LoadError goes on to the caller, while the two functions for single objects below turn it into a
// warning and null.
void buildScene(World& world, const SceneData& scene) {
    SceneBuilder b(world);
    SceneBuilder::Fragment* frag = b.newFragment();
    for (auto& d : scene.objects) b.buildTop(d, nullptr, frag);
    b.applyFields(scene.file);
    b.activate();
}

namespace {

// A new copy goes where it was asked for (in its parent's axes when it has one) and wakes.
Object* placeAndActivate(World& world, Object* o, Vec3 position, Vec3 euler, Object* parent) {
    if (parent) {
        o->setLocalPosition(position);
        o->setLocalEulerAngles(euler);
    } else {
        o->setPosition(position);
        o->setEulerAngles(euler);
    }
    // Woken last, so that Awake already sees the final position and rotation.
    world.activateNew(o);
    return o;
}

}  // namespace

// Makes a copy while the game runs, so problems are only warned about and give null; applyFields
// has removed the half-built object by then. The caller must be ready for null.
Object* buildFromTemplate(World& world, const TemplateData& t, Vec3 position, Vec3 euler, Object* parent) {
    if (t.group) {
        world.warn("\"" + t.name + "\" is a group of objects, placed only in scene data; it is not made at run time");
        return nullptr;
    }
    SceneBuilder b(world);
    Object* o = b.buildTop(t.root, parent, b.newFragment());
    try {
        b.applyFields(t.file);
    } catch (const std::exception& e) {
        world.warn(e.what());
        return nullptr;
    }
    // The new name does not disturb references by name inside the template: they were looked up in
    // the fragment, which holds the names of the file.
    o->setName(t.root.name + "(Clone)");
    b.roots_.clear();
    return placeAndActivate(world, o, position, euler, parent);
}

// Builds the object but does not place or wake it, and returns it detached. `references` is set
// only on success and counts the links among the template's own objects.
Object* buildTemplateModel(World& world, const TemplateData& t, int& references) {
    if (t.group) return nullptr;
    SceneBuilder b(world);
    Object* o = b.buildTop(t.root, nullptr, b.newFragment());
    try {
        b.applyFields(t.file);
    } catch (const std::exception&) {
        return nullptr;  // removed; a fresh build says why
    }
    o->setName(t.root.name + "(Clone)");
    references = b.referencesResolved();
    b.roots_.clear();
    return o;
}

Object* buildClone(World& world, const Object& original, Vec3 position, Vec3 euler, Object* parent, int* references) {
    SceneBuilder b(world);
    Object* o = b.copy(original, parent, b.newFragment(), true);
    try {
        b.applyFields("copy of \"" + original.name() + "\"");
    } catch (const std::exception& e) {
        world.warn(e.what());
        return nullptr;
    }
    // Optional for the caller, and left untouched when the copy fails.
    if (references) *references = b.referencesResolved();
    return placeAndActivate(world, o, position, euler, parent);
}

}  // namespace eng
