/*
 * Builds the JSON report of a run from the live world and writes it to a file. buildReport reads
 * the world's counters, its scene history and its systems, and calls objectState for the watched
 * names, so it has to run while the world still exists. writeReport needs no world: it takes the
 * finished JSON and says whether it reached the stream.
 */
#include "app/report.h"

#include <fstream>
#include <iostream>

#include "engine/audio/audio_system.h"
#include "engine/core/frame_pacing.h"
#include "engine/core/serialize.h"
#include "engine/core/world.h"
#include "engine/platform/links.h"
#include "engine/store/store_system.h"

namespace nukoapp {

using nlohmann::json;

json objectState(const eng::Object* o) {
    if (!o) return json{{"found", false}};
    json comps = json::object();
    for (auto& c : o->components()) {
        if (c->isDestroyed() || !c->classInfo()) continue;
        json fields = c->classInfo()->writeFields(*c);
        // Set after writeFields, so this value wins over a field of the class that is also called
        // "enabled".
        fields["enabled"] = c->enabled();
        // Several components of one class are listed under "Class", "Class#2", ...
        std::string key = c->className();
        // Skipped components take no number: with "Class" and "Class#2" already listed, the next
        // one kept becomes "Class#3".
        for (int n = 2; comps.contains(key); ++n) key = c->className() + "#" + std::to_string(n);
        comps[key] = std::move(fields);
    }
    json position;
    eng::to_json(position, o->position());
    return json{{"found", true},
                {"active", o->activeInHierarchy()},
                {"activeSelf", o->activeSelf()},
                {"tag", o->tag()},
                {"position", position},
                {"components", comps}};
}

json buildReport(eng::World& world, const std::vector<std::string>& watch, long long frames, double realTime) {
    json scenes = json::array();
    for (auto& s : world.sceneHistory()) scenes.push_back({{"buildIndex", s.buildIndex}, {"name", s.name}, {"frame", s.frame}});
    json audio = {{"plays", json::object()}, {"total", 0}};
    // Without an audio system the report keeps the empty "plays" and the total 0 set above.
    if (auto* a = world.findSystem<eng::AudioSystem>()) {
        int total = 0;
        for (auto& [name, count] : a->engine().playCounts()) {
            audio["plays"][name] = count;
            total += count;
        }
        audio["total"] = total;
    }
    json watched = json::object();
    // A name that matches no object still gets an entry, with "found" false. A name given twice
    // ends up as one entry.
    for (auto& name : watch) watched[name] = objectState(world.findIncludingInactive(name));
    auto* pacing = world.findSystem<eng::FramePacing>();
    auto* links = world.findSystem<eng::Links>();
    return json{{"scenes", scenes},
                {"scene", {{"buildIndex", world.sceneIndex()}, {"name", world.sceneName()}}},
                {"frames", frames},
                {"gameTime", world.time()},
                {"realTime", realTime},
                {"timeScale", world.timeScale()},
                {"targetFrameRate", pacing ? pacing->targetFrameRate() : eng::FramePacing::kSinObjetivo},
                {"links", links ? links->opened() : std::vector<std::string>{}},
                {"quit", world.quitRequested()},
                {"audio", audio},
                {"store", world.system<eng::StoreSystem>().store().dump()},
                {"watch", watched},
                {"warnings", world.warnings()}};
}

bool writeReport(const std::string& file, const json& report) {
    std::ofstream out(file);
    out << report.dump(2) << "\n";
    // One test covers both steps: a file that did not open leaves the stream failed, and the write
    // above then does nothing.
    if (!out) {
        std::cerr << "nuko: cannot write the report to " << file << "\n";
        return false;
    }
    return true;
}

}  // namespace nukoapp
