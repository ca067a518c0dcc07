#include "app/scene_check.h"

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "engine/assets/scene_loader.h"
#include "engine/audio/audio_engine.h"
#include "engine/core/data_paths.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "game/shared/LevelSlots.h"
#include "game/shared/SceneContract.h"

namespace nukoapp {

namespace {

using nuko::Lookup;
using nuko::SceneContract;

// The component pointers are borrowed from the world given to gather, so the facts must not be
// used after that world is gone. Names and tags are sets: they answer whether one is present, not
// how many objects carry it.
struct SceneFacts {
    std::set<std::string> names, tags;
    std::vector<eng::Component*> components;
};

SceneFacts gather(const eng::World& world) {
    SceneFacts f;
    for (eng::Object* o : world.allObjects()) {
        f.names.insert(o->name());
        if (!o->tag().empty()) f.tags.insert(o->tag());
        for (auto& c : o->components()) f.components.push_back(c.get());
    }
    return f;
}

// Everything wrong with one loaded scene, as lines without the file name.
std::vector<std::string> checkScene(const SceneFacts& f, const std::string& sceneName, int buildIndex) {
    std::vector<std::string> faults;
    // A level sits where the slot table puts it, and what it records goes to its own slot.
    const std::optional<nuko::FilaNivel> fila = nuko::filaNivel(sceneName);
    // A scene with no row in the slot table has an empty fila, and then neither its place in the
    // list nor its own slot is compared.
    if (fila && fila->buildIndex != buildIndex)
        faults.push_back("\"" + sceneName + "\" sits at build index " + std::to_string(buildIndex) +
                         ", but the level slot table puts it at " + std::to_string(fila->buildIndex));
    const auto& contract = SceneContract::instance();
    // Lines already given, so that ten components of one class missing the same object yield one
    // fault, not ten.
    std::set<std::string> reported;
    int stardust = 0;
    // These are settled only once the loop has seen every component, as the boss flag may come
    // after the player or the stardust. The stardust count is therefore judged after the loop.
    bool onFoot = false, boss = false;
    for (eng::Component* c : f.components) {
        const std::string& cls = c->className();
        const std::string where = "\"" + c->object().name() + "\" (" + cls + ")";
        if (cls == SceneContract::kStardustClass) ++stardust;
        if (cls == SceneContract::kPlayerClass) onFoot = true;
        for (const Lookup& l : contract.lookupsOf(cls)) {
            bool byName = l.by == Lookup::By::Name;
            bool present = byName ? f.names.count(l.text) > 0 : f.tags.count(l.text) > 0;
            std::string line = cls + " looks up the " + (byName ? "object named \"" : "tag \"") + l.text +
                               "\", which the scene lacks";
            // The insert runs only for a missing target, and its second is false when the same
            // line was reported before.
            if (!present && reported.insert(line).second) faults.push_back(line);
        }
        // A component without field data has already been counted and had its lookups checked
        // above; only the checks on field values are skipped.
        if (!c->classInfo() || !c->classInfo()->writeFields) continue;
        eng::Json fields = c->classInfo()->writeFields(*c);
        if (cls == SceneContract::kHeartsClass && fields.value(std::string(SceneContract::kBossFlag), false)) boss = true;
        for (auto& [key, value] : fields.items()) {
            if (!SceneContract::isSlotField(key) || !value.is_number_integer()) continue;
            long long slot = value.get<long long>();
            // An out-of-range slot gives this fault alone: 20 is reported as outside 0 to 19 and
            // not also as the wrong slot for the level.
            if (slot < 0 || slot > 19)
                faults.push_back(where + ": " + key + " " + std::to_string(slot) + " is not a slot from 0 to 19");
            else if (fila && key == "NivelGuardarDatos" && slot != fila->slot)
                faults.push_back(where + ": " + key + " " + std::to_string(slot) + " is not this level's slot (" +
                                 std::to_string(fila->slot) + ")");
        }
        for (const std::string& field : contract.successorFieldsOf(cls)) {
            if (!fields.contains(field) || !fields[field].is_number_integer()) continue;
            long long slot = fields[field].get<long long>();
            // The field holds a slot whose following one is unlocked: 18 unlocks 19, the last,
            // while 19 would unlock 20, which does not exist.
            if (slot > 18)
                faults.push_back(where + ": " + field + " " + std::to_string(slot) +
                                 " unlocks slot " + std::to_string(slot + 1) + ", past the last one (19)");
        }
    }
    // A scene without the player class, or with the boss flag set, may hold any number of
    // stardust.
    if (onFoot && !boss && stardust != SceneContract::kStardustPerLevel)
        faults.push_back("an on-foot level holds " + std::to_string(stardust) + " stardust, not " +
                         std::to_string(SceneContract::kStardustPerLevel));
    return faults;
}

// Every sound and music definition under `assetsRoot`, read and checked whole as the game reads
// it when it first plays; `namedBy` gives the files that name a clip, by clip name. One line per
// broken definition: its file, the field and the fault, and who names it. Returns the lines.
std::vector<std::string> checkDefinitions(const std::string& assetsRoot,
                                          const std::map<std::string, std::set<std::string>>& namedBy) {
    namespace fs = std::filesystem;
    eng::AudioEngine audio;  // never opened: nothing is rendered or played
    audio.setAssetRoot(assetsRoot);
    std::string message;
    // Keeps the latest message only, which is why it is cleared before each load and read straight
    // after a failed one.
    audio.setMessageSink([&](const std::string& m) { message = m; });
    // A bare name is the sound of that name, else the piece (as the game looks them up).
    std::map<std::string, std::set<std::string>> users;  // "music/x" -> files
    for (const auto& [name, files] : namedBy) {
        std::string key = name;
        if (name.find('/') == std::string::npos) {
            std::error_code ec;
            // With an error code a missing folder or file counts as "not a regular file" instead
            // of throwing, so the name falls through to the music folder. "x" becomes "sounds/x"
            // if sounds/x.json exists, else "music/x"; a name with a slash stays as it is.
            key = (fs::is_regular_file(fs::path(assetsRoot) / "sounds" / (name + ".json"), ec) ? "sounds/" : "music/") + name;
        }
        // Merged, not assigned: "x" and "sounds/x" can both lead to the same key, and the files of
        // both must be kept.
        users[key].insert(files.begin(), files.end());
    }
    std::vector<std::string> faults;
    const std::string root = fs::path(assetsRoot).generic_string() + "/";
    for (const char* folder : {"sounds", "music"}) {
        // Directory order is unspecified; the sorted set gives the same order of lines on each
        // run. A folder that cannot be opened yields no stems.
        std::set<std::string> stems;
        std::error_code ec;
        for (const auto& f : fs::directory_iterator(fs::path(assetsRoot) / folder, ec))
            if (f.path().extension() == ".json") stems.insert(f.path().stem().string());
        for (const std::string& stem : stems) {
            const std::string key = std::string(folder) + "/" + stem;
            message.clear();
            if (audio.loadClip(key) != eng::kNoClip) continue;
            // "audio: <root>/music/x.json: voices[0].notes: ..." as "assets/music/x.json: ...".
            std::string line = message.rfind("audio: ", 0) == 0 ? message.substr(7) : message;
            if (line.rfind(root, 0) == 0) line = "assets/" + line.substr(root.size());
            // A broken definition that no scene names is still a fault, just without this suffix.
            if (auto u = users.find(key); u != users.end()) {
                line += " (named by";
                for (const std::string& file : u->second) line += " " + file;
                line += ")";
            }
            faults.push_back(line);
        }
    }
    return faults;
}

}  // namespace

// Faults and the summary go to `out`; `err` is used when the build list itself cannot be loaded,
// which ends the check at once. The list world stays alive to the end because the templates are
// read through its assets.
int runSceneCheck(const std::string& contentRoot, std::ostream& out, std::ostream& err) {
    eng::World listWorld(contentRoot);
    if (!listWorld.loadBuildList()) {
        err << "nuko check: " << listWorld.lastError() << "\n";
        return 1;
    }
    const auto& list = listWorld.buildList();
    int faults = 0, standIns = 0;
    std::map<std::string, std::set<std::string>> clipsNamedBy;  // clip name -> scene files
    for (int i = 0; i < int(list.size()); ++i) {
        const std::string file = "content/" + list[i].file;
        eng::World world(contentRoot);
        world.loadBuildList();
        eng::AssetNameLog named;  // the sounds and music the scene (and what it places) names
        const bool loaded = world.loadSceneNow(i);
        // Taken before the result of the load is looked at, so a scene that failed still counts as
        // a user of the clips logged for it.
        for (const std::string& clip : named.names("clip")) clipsNamedBy[clip].insert(file);
        if (!loaded) {
            // The loader names the file and the JSON path of every fault, one per line.
            std::istringstream lines(world.lastError());
            for (std::string line; std::getline(lines, line);)
                if (!line.empty()) {
                    out << line << "\n";
                    ++faults;
                }
            // A scene that did not load gets the loader's lines and no contract check.
            continue;
        }
        const SceneFacts facts = gather(world);
        for (const std::string& f : checkScene(facts, list[i].name, i)) {
            out << file << ": " << f << "\n";
            ++faults;
        }
        for (eng::Component* c : facts.components)
            if (c->className() == SceneContract::kStandInClass) {
                std::string what;
                // The text stays empty when the component has no field data or lacks that field;
                // the warning is printed either way.
                if (c->classInfo() && c->classInfo()->writeFields)
                    what = c->classInfo()->writeFields(*c).value(std::string(SceneContract::kStandInText), std::string());
                out << file << ": warning: a stand-in for a scene to come (\"" << what << "\")\n";
                ++standIns;
            }
    }
    // Templates and resources no scene places are still read and checked whole.
    int templates = 0;
    for (const char* folder : {"templates", "resources"}) {
        std::filesystem::path dir = std::filesystem::path(contentRoot) / folder;
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec)) continue;
        std::set<std::string> names;
        for (auto& e : std::filesystem::directory_iterator(dir, ec))
            if (e.path().extension() == ".json") names.insert(e.path().stem().string());
        for (const std::string& name : names) {
            // Counted before the read, so the total in the summary includes broken ones, and it
            // covers both folders.
            ++templates;
            try {
                listWorld.assets().findTemplate(name);
            } catch (const std::exception& e) {
                // One exception can carry several faults: a message of three non-empty lines adds
                // three to the count.
                std::istringstream lines(e.what());
                for (std::string line; std::getline(lines, line);)
                    if (!line.empty()) {
                        out << line << "\n";
                        ++faults;
                    }
            }
        }
    }
    // The definitions themselves, which the game reads only when a sound or piece first plays.
    for (const std::string& line : checkDefinitions(eng::assetsRoot(), clipsNamedBy)) {
        out << line << "\n";
        ++faults;
    }
    if (faults == 0) {
        out << "nuko check: " << list.size() << " scenes and " << templates
            << " templates, every one keeps the scene contract";
        if (standIns > 0) out << " (" << standIns << (standIns == 1 ? " is a stand-in)" : " are stand-ins)");
        out << "\n";
        return 0;
    }
    out << "nuko check: " << faults << (faults == 1 ? " fault" : " faults") << " in " << list.size() << " scenes and "
        << templates << " templates\n";
    return 1;
}

}  // namespace nukoapp
