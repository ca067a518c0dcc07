#pragma once
// Scene data: scenes, templates and resources read from JSON (docs/scene-format.md), checked
// whole before anything is built, and built into the world.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"
#include "engine/core/registry.h"

namespace eng {

class World;
class Object;
struct BuildEntry;

// A refused file: the message names the file, the JSON path and what was expected.
struct LoadError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct ComponentData {
    const ClassInfo* cls = nullptr;
    bool enabled = true;
    nlohmann::json fields = nlohmann::json::object();
};

struct TemplateData;

struct ObjectData {
    std::string id;  // for references inside the file
    std::string name;
    std::string tag;
    bool active = true;
    Vec3 position{}, rotation{}, scale{1, 1, 1};
    std::vector<ComponentData> components;
    std::vector<ObjectData> children;
    // A placed template: given keys override the template's root.
    std::shared_ptr<const TemplateData> templ;
    bool hasName = false, hasTag = false, hasActive = false, hasPosition = false, hasRotation = false, hasScale = false;
    std::map<std::string, nlohmann::json> set;  // class name -> field values for the root's components
};

// A component's field values waiting to be checked: a group's values that name objects by name
// are checked again in each file that places the group (the name may name one of that file's).
struct PendingFieldData {
    const ClassInfo* cls = nullptr;
    nlohmann::json fields;
    std::string path;
};

struct TemplateData {
    std::string name;
    std::string file;
    ObjectData root;
    int nesting = 1;  // 1 + how deep the templates it places nest
    // A group ({"objects": [...]}): objects that join the list the group is placed in, in its
    // place, as if they were written there (a level's frame, say). `root` is unused.
    bool group = false;
    std::vector<ObjectData> objects;
    std::map<std::string, int> ids, names;  // how often each id and name occurs among them
    std::vector<PendingFieldData> fields;   // values naming objects by name: checked again where placed
};

struct SceneData {
    std::string name;
    std::string file;
    std::vector<ObjectData> objects;
};

// Checks that a named asset (sprite, clip) exists; registered by the module that owns the kind.
using AssetChecker = std::function<bool(const std::string& name)>;
void registerAssetKind(const std::string& kind, AssetChecker checker);
bool assetExists(const std::string& kind, const std::string& name);

// While one lives, the names of the assets (by kind: "sprite", "clip") that data read on this
// thread names are kept in it; an inner log takes them from an outer one. `nuko check` holds the
// sounds and music each scene names to account with it.
class AssetNameLog {
public:
    AssetNameLog();
    ~AssetNameLog();
    AssetNameLog(const AssetNameLog&) = delete;
    AssetNameLog& operator=(const AssetNameLog&) = delete;
    // Every name of that kind read so far, sorted.
    const std::set<std::string>& names(const std::string& kind) const;
    // Keeps a name in the innermost log of this thread, if there is one.
    static void note(const char* kind, const std::string& name);

private:
    AssetNameLog* previous_;
    std::map<std::string, std::set<std::string>, std::less<>> names_;
};

class AssetLibrary {
public:
    explicit AssetLibrary(std::string contentRoot);
    const std::string& contentRoot() const { return root_; }
    // A template from templates/<name>.json or resources/<name>.json; nullptr when there is
    // none; throws LoadError when the file is bad. Thread-safe; cached.
    std::shared_ptr<const TemplateData> findTemplate(const std::string& name);
    bool hasTemplate(const std::string& name) const;
    // Reads and checks a scene file (a path relative to the content root, or any path).
    std::shared_ptr<SceneData> readScene(const std::string& file);
    // The same for scene text already in memory; `shown` names it in messages.
    std::shared_ptr<SceneData> parseScene(const std::string& text, const std::string& shown);
    std::string resolvePath(const std::string& file) const;

private:
    std::shared_ptr<const TemplateData> loadTemplate(const std::string& name, const std::string& path);
    std::shared_ptr<SceneData> checkScene(const nlohmann::json& j, const std::string& path);
    std::string root_;
    std::recursive_mutex mutex_;
    std::map<std::string, std::shared_ptr<const TemplateData>> templates_;
    std::set<std::string> loading_;  // templates being read, to refuse cycles
};

std::vector<BuildEntry> readBuildList(const std::string& file);

// Builds a checked scene into the world (Awake and OnEnable run when it is complete).
void buildScene(World& world, const SceneData& scene);
Object* buildFromTemplate(World& world, const TemplateData& t, Vec3 position, Vec3 euler, Object* parent);
// `references`, when given, receives how many references into the original's subtree were moved
// onto the copy.
Object* buildClone(World& world, const Object& original, Vec3 position, Vec3 euler, Object* parent,
                   int* references = nullptr);
// A copy of a template built and given its field values but not woken and not placed (no hook
// has run): the model the world makes spare copies like. `references` is how many references
// to its own objects its fields were given. Null when the template does not build.
Object* buildTemplateModel(World& world, const TemplateData& t, int& references);

}  // namespace eng
