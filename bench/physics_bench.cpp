// The level-like physics world of the peer benchmarks: 400 static boxes, 60 enemy triggers
// moving on sine paths, 80 shots at 70 units/s, 6000 steps of 0.02 s, contacts counted.
// Built from our objects and components and stepped by world frames, then run beside the same
// world in raw Box2D, LÖVE and Godot 3 (the peers), in one go, with our cost per step against
// each of theirs. Every engine runs the same number of times, taking turns (so that a busy
// spell of the machine falls on all of them), and each figure is the median of its runs. Our
// shots are swept like the raw peer's bullets: a trigger moved by its velocity is tested along
// the whole path of the step (the "swept" column counts the contacts only that found).
//
//   bench_physics_bench [--ours-only]
//   STEPS=n          steps per run (the Godot peer always runs 6000)
//   RUNS=n           runs of each engine (default 5)
//   NUKO_PEERS=dir   where the peers live (default /work/shared/peers)

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics_system.h"

#include "bench/targets.h"

namespace {

using eng::Vec3;

// Moves the enemies and recycles the shots exactly as the peers' loops do, before each step.
class LevelDriver : public eng::Component {
public:
    std::vector<eng::RigidBody*> enemies, shots;
    float t = 0;
    void fixedUpdate() override {
        t += 0.02f;
        float px = t * 15;
        for (std::size_t i = 0; i < enemies.size(); ++i) {
            eng::RigidBody* e = enemies[i];
            e->velocity = {-5, std::sin(t * 3 + float(i + 1)) * 2, 0};
            if (e->position().x < px - 10) e->object().setPosition({px + 45, float(int(i + 1) % 9 - 4), 0});
        }
        for (std::size_t i = 0; i < shots.size(); ++i) {
            eng::RigidBody* b = shots[i];
            if (b->position().x > px + 45) {
                b->object().setPosition({px, float(int(i + 1) % 9 - 4), 0});
                b->velocity = {70, 0, 0};
            }
        }
    }
};

// What a game script on an enemy or a shot would do with its contacts.
class HitCounter : public eng::Component {
public:
    long hits = 0;
    void onTriggerEnter(eng::Collider&) override { ++hits; }
};

struct Result {
    std::string name;
    double perStepUs = 0;
    long hits = -1;
    long swept = -1;
    int steps = 0;
    std::string note;
};

Result runOurs(int steps) {
    eng::World world;
    for (int i = 0; i < 400; ++i) {
        eng::Object* o = world.createObject("Ground");
        o->setPosition({i * 10.f, -10.f + float(i % 7), 0});
        o->add<eng::BoxCollider>()->size = {8, 1, 0};
    }
    auto* driver = world.createObject("Level")->add<LevelDriver>();
    for (int i = 1; i <= 60; ++i) {
        eng::Object* o = world.createObject("Enemy");
        o->setPosition({20.f + float(i) * 6, float(i % 9 - 4), 0});
        auto* c = o->add<eng::CircleCollider>();
        c->radius = 0.6f;
        c->isTrigger = true;
        auto* rb = o->add<eng::RigidBody>();
        rb->isKinematic = true;
        o->add<HitCounter>();
        driver->enemies.push_back(rb);
    }
    for (int i = 1; i <= 80; ++i) {
        eng::Object* o = world.createObject("Shot");
        o->setPosition({0, float(i % 9 - 4), 0});
        auto* c = o->add<eng::CircleCollider>();
        c->radius = 0.2f;
        c->isTrigger = true;
        auto* rb = o->add<eng::RigidBody>();
        rb->velocity = {70, 0, 0};
        o->add<HitCounter>();
        driver->shots.push_back(rb);
    }
    auto& physics = world.system<eng::PhysicsSystem>();
    auto t0 = std::chrono::steady_clock::now();
    // One fixed step per frame; a frame that rounding leaves without one is made up for.
    while (physics.stats().steps < std::uint64_t(steps)) world.frame(eng::World::kFixedDeltaTime);
    double dt = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    Result r;
    r.name = "nuko";
    r.steps = int(physics.stats().steps);
    r.perStepUs = dt / r.steps * 1e6;
    r.hits = long(physics.stats().triggerEnters + physics.stats().collisionEnters);
    r.swept = long(physics.stats().sweptContacts);
    return r;
}

bool have(const char* program) {
    std::string cmd = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

std::optional<double> field(const std::string& text, const char* key) {
    auto at = text.rfind(key);
    if (at == std::string::npos) return std::nullopt;
    return std::strtod(text.c_str() + at + std::strlen(key), nullptr);
}

Result runPeer(const std::string& name, const std::string& command) {
    Result r;
    r.name = name;
    std::string out;
    if (FILE* p = popen((command + " 2>&1").c_str(), "r")) {
        std::array<char, 512> buf;
        while (std::fgets(buf.data(), int(buf.size()), p)) out += buf.data();
        int status = pclose(p);
        if (status != 0) r.note = "exit status " + std::to_string(status);
    } else {
        r.note = "could not start";
        return r;
    }
    auto us = field(out, "per_step_us=");
    auto hits = field(out, "hits=");
    auto steps = field(out, "steps=");
    if (!us) {
        r.note = "no per_step_us in its output" + (r.note.empty() ? "" : " (" + r.note + ")");
        return r;
    }
    r.perStepUs = *us;
    r.hits = hits ? long(*hits) : -1;
    r.steps = steps ? int(*steps) : 0;
    r.note.clear();
    return r;
}

// The median run of one engine; its note when no run gave a figure.
Result medianOf(std::vector<Result> runs) {
    std::vector<Result> good;
    for (auto& r : runs)
        if (r.note.empty()) good.push_back(r);
    if (good.empty()) return runs.empty() ? Result{} : runs.front();
    std::sort(good.begin(), good.end(), [](const Result& a, const Result& b) { return a.perStepUs < b.perStepUs; });
    return good[good.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    bool oursOnly = argc > 1 && std::strcmp(argv[1], "--ours-only") == 0;
    int steps = std::getenv("STEPS") ? std::atoi(std::getenv("STEPS")) : 6000;
    int runs = std::getenv("RUNS") ? std::atoi(std::getenv("RUNS")) : 5;
    if (steps <= 0 || runs <= 0) {
        std::fprintf(stderr, "STEPS and RUNS must be positive whole numbers\n");
        return 2;
    }
    std::string peers = std::getenv("NUKO_PEERS") ? std::getenv("NUKO_PEERS") : "/work/shared/peers";
    std::vector<std::pair<std::string, std::string>> skipped;  // engine, why

    // The peers that can run here, each as a command line.
    struct Engine {
        std::string name, command;
        std::vector<Result> runs;
    };
    std::vector<Engine> engines;
    engines.push_back({"nuko", "", {}});
    if (!oursOnly) {
        setenv("STEPS", std::to_string(steps).c_str(), 1);
        namespace fs = std::filesystem;
        if (fs::exists(peers + "/raw/world.cpp") && have("g++")) {
            fs::path exe = fs::temp_directory_path() / "nuko-peer-rawworld";
            std::string build = "g++ -O2 -std=c++20 '" + peers + "/raw/world.cpp' -o '" + exe.string() + "' -lbox2d";
            if (std::system(build.c_str()) == 0) engines.push_back({"raw Box2D", "'" + exe.string() + "'", {}});
            else skipped.push_back({"raw Box2D", "the peer did not compile"});
        } else {
            skipped.push_back({"raw Box2D", "no " + peers + "/raw/world.cpp or no g++"});
        }
        if (have("love") && fs::exists(peers + "/love/main.lua")) engines.push_back({"LOVE 11", "love '" + peers + "/love'", {}});
        else skipped.push_back({"LOVE 11", "love is not installed (Debian package love), or no " + peers + "/love"});
        if (have("godot3-server") && fs::exists(peers + "/godot/bench.gd"))
            engines.push_back({"Godot 3", "godot3-server --path '" + peers + "/godot' -s bench.gd --fixed-fps 50", {}});
        else skipped.push_back({"Godot 3", "godot3-server is not installed (Debian package godot3-server), or no " + peers + "/godot"});
    }
    for (int run = 0; run < runs; ++run)
        for (auto& e : engines) e.runs.push_back(e.command.empty() ? runOurs(steps) : runPeer(e.name, e.command));

    std::vector<Result> results;
    for (auto& e : engines) {
        Result m = medianOf(e.runs);
        m.name = e.name;
        results.push_back(m);
    }
    const double ours = results.front().perStepUs;

    std::printf("level-like world: 400 static boxes, 60 enemy triggers, 80 shots at 70 units/s, %d steps of 0.02 s, "
                "median of %d runs each\n",
                steps, runs);
    std::printf("%-12s %10s %8s %10s %8s %12s\n", "engine", "us/step", "steps", "contacts", "swept", "nuko/theirs");
    for (auto& r : results) {
        if (!r.note.empty()) {
            std::printf("%-12s %s\n", r.name.c_str(), r.note.c_str());
            continue;
        }
        char ratio[32] = "";
        if (r.name != "nuko" && r.perStepUs > 0) std::snprintf(ratio, sizeof ratio, "%.2f", ours / r.perStepUs);
        char swept[32] = "";
        if (r.swept >= 0) std::snprintf(swept, sizeof swept, "%ld", r.swept);
        std::printf("%-12s %10.1f %8d %10ld %8s %12s\n", r.name.c_str(), r.perStepUs, r.steps, r.hits, swept, ratio);
    }
    for (auto& [engine, why] : skipped) std::printf("skipped %s: %s\n", engine.c_str(), why.c_str());
    std::printf("(targets: at most 0.40 of LOVE's step and 0.30 of raw Box2D's; contacts are pairs that began "
                "touching, counted by each engine's own rules)\n");

    // The ratios held to targets, from this run: a peer that is not here, or gave no figure, is
    // skipped (neither met nor missed).
    struct Target {
        const char* engine;
        double limit;
    };
    for (Target t : {Target{"LOVE 11", 0.40}, Target{"raw Box2D", 0.30}}) {
        const std::string item = std::string("nuko / ") + t.engine;
        auto r = std::find_if(results.begin(), results.end(), [&](const Result& x) { return x.name == t.engine; });
        if (results.front().perStepUs <= 0) printSkipped("peer world step ratio", item, "our run gave no figure", t.limit, "x");
        else if (r == results.end()) {
            auto why = std::find_if(skipped.begin(), skipped.end(), [&](const auto& k) { return k.first == t.engine; });
            printSkipped("peer world step ratio", item, why != skipped.end() ? why->second : "--ours-only", t.limit, "x");
        }
        else if (!r->note.empty() || r->perStepUs <= 0) printSkipped("peer world step ratio", item, r->note.empty() ? "no figure" : r->note, t.limit, "x");
        else printTarget("peer world step ratio", item, ours / r->perStepUs, "x", t.limit);
    }
    return 0;
}
