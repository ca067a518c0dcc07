// The level-like physics world of the peer benchmarks: 400 static boxes, 60 enemy triggers
// moving on sine paths, 80 shots at 70 units/s, 6000 steps of 0.02 s, contacts counted.
// Built from our objects and components and stepped by world frames, then run beside the same
// world in raw Box2D, LÖVE and Godot 3 (the peers), in one go, with our cost per step against
// each of theirs. The engines take turns a batch of steps at a time (every peer in its own
// process, waiting asleep while another runs: bench/physics_bench_peers.h), so that a busy
// spell of the machine falls on all of them alike; each batch of ours is set against the same
// batch of each peer (the same steps of the same world, run moments apart), and a ratio is the
// median of those, printed with its spread. Batches are timed on the CPU time of each engine's
// own thread, so the time the machine gives to other programs falls on none of them. Our shots are swept like the raw peer's bullets: a
// trigger moved by its velocity is tested along the whole path of the step (the "swept" column
// counts the contacts only that found).
//
//   bench_physics_bench [--ours-only]
//   STEPS=n          steps per run (the Godot peer runs at most 6000)
//   BATCH=n          steps per batch (default 100); the first batch of a run warms up and the
//                    rest after the last counted one runs to the end, neither counted
//   WARM=n           untimed steps before each counted batch, which warm the caches again after
//                    the engine waited (default 20)
//   RUNS=n           runs, each with fresh worlds and peers (default 3)
//   NUKO_PEERS=dir   where the peers live (default /work/shared/peers)

#include <algorithm>
#include <array>
#include <csignal>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/physics_system.h"

#include "bench/physics_bench_peers.h"
#include "bench/targets.h"

namespace {

using eng::Vec3;

// Moves the enemies and recycles the shots exactly as the peers' loops do, before each step.
class LevelDriver : public eng::Component {
public:
    std::vector<eng::RigidBody*> enemies, shots;
    float t = 0;
    std::uint64_t steps = 0;  // fixed steps begun, one physics step each
    void fixedUpdate() override {
        ++steps;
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

// The CPU time of this thread, as the peers' wrappers time their batches.
double cpuUs() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e6 + double(ts.tv_nsec) * 1e-3;
}

// Our world, built as the peers build theirs, stepped a number of steps at a time.
class OurWorld {
public:
    OurWorld() {
        for (int i = 0; i < 400; ++i) {
            eng::Object* o = world_.createObject("Ground");
            o->setPosition({i * 10.f, -10.f + float(i % 7), 0});
            o->add<eng::BoxCollider>()->size = {8, 1, 0};
        }
        driver_ = world_.createObject("Level")->add<LevelDriver>();
        auto* driver = driver_;
        for (int i = 1; i <= 60; ++i) {
            eng::Object* o = world_.createObject("Enemy");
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
            eng::Object* o = world_.createObject("Shot");
            o->setPosition({0, float(i % 9 - 4), 0});
            auto* c = o->add<eng::CircleCollider>();
            c->radius = 0.2f;
            c->isTrigger = true;
            auto* rb = o->add<eng::RigidBody>();
            rb->velocity = {70, 0, 0};
            o->add<HitCounter>();
            driver->shots.push_back(rb);
        }
    }
    // Runs world frames until `steps` more fixed steps are done; the CPU time it took, in µs. One
    // fixed step per frame; a frame that rounding leaves without one is made up for. (The
    // driver counts the steps: the physics' stats walk every collider and pair.)
    double run(int steps) {
        const std::uint64_t until = driver_->steps + std::uint64_t(steps);
        const double t0 = cpuUs();
        while (driver_->steps < until) world_.frame(eng::World::kFixedDeltaTime);
        return cpuUs() - t0;
    }
    eng::PhysicsSystem::Stats stats() { return world_.system<eng::PhysicsSystem>().stats(); }

private:
    eng::World world_;
    LevelDriver* driver_ = nullptr;
};

bool have(const char* program) {
    std::string cmd = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(cmd.c_str()) == 0;
}

std::optional<double> field(const std::string& text, const char* key) {
    auto at = text.rfind(key);
    if (at == std::string::npos) return std::nullopt;
    return std::strtod(text.c_str() + at + std::strlen(key), nullptr);
}

bool writeFile(const std::filesystem::path& path, const std::string& text) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (!f) return false;
    bool ok = std::fputs(text.c_str(), f) >= 0;
    return std::fclose(f) == 0 && ok;
}

// The value at fraction q of the sorted values (0.5: the median).
double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    double at = q * double(v.size() - 1);
    std::size_t lo = std::size_t(at);
    std::size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (at - double(lo));
}

constexpr int kReplyMs = 120000;  // the longest wait for a peer's batch

struct Engine {
    std::string name;
    std::string command;  // empty: ours
    // µs a step, per counted batch of every run: batch[run][k], NaN where it gave none.
    std::vector<std::vector<double>> batch;
    long hits = -1, swept = -1;
    int steps = 0;
    std::string note;  // why it gave no figure
    std::unique_ptr<peers::Process> process;
    std::unique_ptr<OurWorld> ours;
    std::string output;  // the peer's lines other than its batches

    bool isOurs() const { return command.empty(); }
    bool running() const { return note.empty() && (ours || process); }
    // Lines until the next batch; its µs, or nothing when the peer ended or went silent.
    std::optional<double> nextBatch() {
        while (auto line = process->readLine(kReplyMs)) {
            if (line->rfind("batch_us=", 0) == 0) return std::strtod(line->c_str() + 9, nullptr);
            output += *line + "\n";
        }
        return std::nullopt;
    }
    void fail(const std::string& why) {
        if (note.empty()) note = why;
        if (process) process->stop();
        process.reset();
    }
};

}  // namespace

int main(int argc, char** argv) {
    bool oursOnly = argc > 1 && std::strcmp(argv[1], "--ours-only") == 0;
    auto number = [](const char* name, int fallback) { return std::getenv(name) ? std::atoi(std::getenv(name)) : fallback; };
    int steps = number("STEPS", 6000);
    int runs = number("RUNS", 3);
    int batchSteps = number("BATCH", 100);
    int warmSteps = number("WARM", 20);
    if (steps <= 0 || runs <= 0 || batchSteps <= 0 || warmSteps < 0) {
        std::fprintf(stderr, "STEPS, RUNS and BATCH must be positive whole numbers, WARM a whole number\n");
        return 2;
    }
    // The first batch warms up; then turns of WARM steps and a counted batch; the rest, at least
    // one step, runs to the end.
    const int counted = (steps - batchSteps - 1) / (warmSteps + batchSteps);
    if (counted < 1) {
        std::fprintf(stderr, "STEPS must hold at least two batches and a turn's warm-up (BATCH=%d, WARM=%d)\n", batchSteps,
                     warmSteps);
        return 2;
    }
    const std::string go = "go " + std::to_string(warmSteps) + " " + std::to_string(batchSteps);
    std::signal(SIGPIPE, SIG_IGN);  // a peer that died is told so by write's result
    std::string peerDir = std::getenv("NUKO_PEERS") ? std::getenv("NUKO_PEERS") : "/work/shared/peers";
    std::vector<std::pair<std::string, std::string>> skipped;  // engine, why

    // The peers that can run here, each as a command line that runs it in batches.
    std::vector<Engine> engines;
    engines.push_back({.name = "nuko"});
    if (!oursOnly) {
        setenv("STEPS", std::to_string(steps).c_str(), 1);
        setenv("NUKO_BATCH", std::to_string(batchSteps).c_str(), 1);
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path work = fs::temp_directory_path() / ("nuko-peers-" + std::to_string(getpid()));
        fs::create_directories(work / "love", ec);
        fs::create_directories(work / "godot", ec);
        auto quoted = [](const fs::path& p) { return "'" + p.string() + "'"; };
        if (fs::exists(peerDir + "/raw/world.cpp") && have("g++")) {
            fs::path exe = work / "rawworld", wrapper = work / "step_batches.cpp";
            std::string build = "g++ -O2 -std=c++20 " + quoted(peerDir + "/raw/world.cpp") + " " + quoted(wrapper) + " -o " +
                                quoted(exe) + " -Wl,--wrap=_ZN7b2World4StepEfii -lbox2d";
            if (writeFile(wrapper, peers::kRawStepWrapper) && std::system(build.c_str()) == 0)
                engines.push_back({.name = "raw Box2D", .command = "exec " + quoted(exe)});
            else skipped.push_back({"raw Box2D", "the peer did not compile"});
        } else {
            skipped.push_back({"raw Box2D", "no " + peerDir + "/raw/world.cpp or no g++"});
        }
        if (have("love") && fs::exists(peerDir + "/love/main.lua")) {
            setenv("NUKO_PEER_MAIN", (peerDir + "/love/main.lua").c_str(), 1);
            bool made = writeFile(work / "love" / "main.lua", peers::kLoveMain) &&
                        fs::copy_file(peerDir + "/love/conf.lua", work / "love" / "conf.lua", fs::copy_options::overwrite_existing, ec);
            if (made) engines.push_back({.name = "LOVE 11", .command = "exec love " + quoted(work / "love")});
            else skipped.push_back({"LOVE 11", "could not write its wrapper under " + work.string()});
        } else {
            skipped.push_back({"LOVE 11", "love is not installed (Debian package love), or no " + peerDir + "/love"});
        }
        if (have("godot3-server") && fs::exists(peerDir + "/godot/bench.gd")) {
            bool made = writeFile(work / "godot" / "batches.gd", peers::kGodotBatches);
            for (const char* f : {"bench.gd", "project.godot"})
                made = made && fs::copy_file(peerDir + "/godot/" + f, work / "godot" / f, fs::copy_options::overwrite_existing, ec);
            if (made)
                engines.push_back({.name = "Godot 3",
                                   .command = "exec godot3-server --path " + quoted(work / "godot") + " -s batches.gd --fixed-fps 50"});
            else skipped.push_back({"Godot 3", "could not copy its project under " + work.string()});
        } else {
            skipped.push_back({"Godot 3", "godot3-server is not installed (Debian package godot3-server), or no " + peerDir + "/godot"});
        }
    }

    const double none = std::numeric_limits<double>::quiet_NaN();
    for (int run = 0; run < runs; ++run) {
        // Each engine builds its world and runs its warm-up batch alone, then waits.
        for (auto& e : engines) {
            e.batch.emplace_back(std::size_t(counted), none);
            if (!e.note.empty()) continue;
            if (e.isOurs()) {
                e.ours = std::make_unique<OurWorld>();
                e.ours->run(batchSteps);
                continue;
            }
            e.process = std::make_unique<peers::Process>();
            e.output.clear();
            if (!e.process->start(e.command)) e.fail("could not start");
            else if (!e.nextBatch()) e.fail("gave no batch" + (e.output.empty() ? std::string() : ": " + e.output.substr(0, 200)));
        }
        // The counted batches, every engine in turn, the first of each turn changing.
        for (int k = 0; k < counted; ++k)
            for (std::size_t i = 0; i < engines.size(); ++i) {
                Engine& e = engines[(std::size_t(k) + i) % engines.size()];
                if (!e.running()) continue;
                if (e.isOurs()) {
                    e.ours->run(warmSteps);
                    e.batch[run][k] = e.ours->run(batchSteps) / batchSteps;
                    continue;
                }
                if (!e.process->say(go.c_str())) {
                    e.fail("stopped answering");
                    continue;
                }
                if (auto us = e.nextBatch()) e.batch[run][k] = *us / batchSteps;
                else e.fail("stopped in the middle of its run");
            }
        // The rest of the run, to the end, for the contacts.
        for (auto& e : engines) {
            if (!e.running()) continue;
            if (e.isOurs()) {
                e.ours->run(steps - batchSteps - counted * (warmSteps + batchSteps));
                auto st = e.ours->stats();
                e.steps = int(st.steps);
                e.hits = long(st.triggerEnters + st.collisionEnters);
                e.swept = long(st.sweptContacts);
                e.ours.reset();
                continue;
            }
            e.process->closeInput();
            while (auto line = e.process->readLine(kReplyMs)) e.output += *line + "\n";
            int status = e.process->wait();
            e.process.reset();
            auto hits = field(e.output, "hits="), ran = field(e.output, "steps=");
            if (!hits || !ran) e.fail("no steps= and hits= at its end (exit status " + std::to_string(status) + ")");
            e.hits = hits ? long(*hits) : -1;
            e.steps = ran ? int(*ran) : 0;
        }
    }
    if (!oursOnly) {
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::temp_directory_path() / ("nuko-peers-" + std::to_string(getpid())), ec);
    }

    // Figures: each engine's µs a step over its batches, and each peer's ratio over the batches
    // both it and we ran.
    auto values = [](const Engine& e) {
        std::vector<double> v;
        for (auto& r : e.batch)
            for (double x : r)
                if (!std::isnan(x)) v.push_back(x);
        return v;
    };
    auto ratios = [&](const Engine& peer) {
        std::vector<double> v;
        for (std::size_t r = 0; r < peer.batch.size(); ++r)
            for (std::size_t k = 0; k < peer.batch[r].size(); ++k) {
                double ours = engines.front().batch[r][k], theirs = peer.batch[r][k];
                if (!std::isnan(ours) && !std::isnan(theirs) && theirs > 0) v.push_back(ours / theirs);
            }
        return v;
    };

    std::printf("level-like world: 400 static boxes, 60 enemy triggers, 80 shots at 70 units/s, %d steps of 0.02 s, %d runs; "
                "the engines take turns, each running %d steps untimed then a batch of %d, timed on its thread's CPU "
                "time; medians of %d batches a run, p25-p75 after each\n",
                steps, runs, warmSteps, batchSteps, counted);
    std::printf("%-12s %9s %15s %8s %10s %8s %12s %13s\n", "engine", "us/step", "(p25-p75)", "steps", "contacts", "swept",
                "nuko/theirs", "(p25-p75)");
    std::vector<double> medianRatio(engines.size(), none);
    for (std::size_t i = 0; i < engines.size(); ++i) {
        const Engine& e = engines[i];
        auto v = values(e);
        if (!e.note.empty() || v.empty()) {
            std::printf("%-12s %s\n", e.name.c_str(), e.note.empty() ? "no figure" : e.note.c_str());
            continue;
        }
        char spread[48], swept[24] = "", ratio[24] = "", ratioSpread[48] = "";
        std::snprintf(spread, sizeof spread, "(%.1f-%.1f)", quantile(v, 0.25), quantile(v, 0.75));
        if (e.swept >= 0) std::snprintf(swept, sizeof swept, "%ld", e.swept);
        if (auto r = ratios(e); i > 0 && !r.empty()) {
            medianRatio[i] = quantile(r, 0.5);
            std::snprintf(ratio, sizeof ratio, "%.3f", medianRatio[i]);
            std::snprintf(ratioSpread, sizeof ratioSpread, "(%.3f-%.3f)", quantile(r, 0.25), quantile(r, 0.75));
        }
        std::printf("%-12s %9.1f %15s %8d %10ld %8s %12s %13s\n", e.name.c_str(), quantile(v, 0.5), spread, e.steps, e.hits,
                    swept, ratio, ratioSpread);
    }
    for (auto& [engine, why] : skipped) std::printf("skipped %s: %s\n", engine.c_str(), why.c_str());
    std::printf("(targets: at most 0.40 of LOVE's step and 0.30 of raw Box2D's; contacts are pairs that began touching, "
                "counted by each engine's own rules)\n");

    // The ratios held to targets, from this run: a peer that is not here, or gave no figure, is
    // skipped (neither met nor missed).
    struct Target {
        const char* engine;
        double limit;
    };
    const bool oursGave = engines.front().note.empty() && !values(engines.front()).empty();
    for (Target t : {Target{"LOVE 11", 0.40}, Target{"raw Box2D", 0.30}}) {
        const std::string item = std::string("nuko / ") + t.engine;
        auto at = std::find_if(engines.begin(), engines.end(), [&](const Engine& x) { return x.name == t.engine; });
        if (!oursGave) printSkipped("peer world step ratio", item, "our run gave no figure", t.limit, "x");
        else if (at == engines.end()) {
            auto why = std::find_if(skipped.begin(), skipped.end(), [&](const auto& k) { return k.first == t.engine; });
            printSkipped("peer world step ratio", item, why != skipped.end() ? why->second : "--ours-only", t.limit, "x");
        } else if (double r = medianRatio[std::size_t(at - engines.begin())]; std::isnan(r))
            printSkipped("peer world step ratio", item, at->note.empty() ? "no figure" : at->note, t.limit, "x");
        else printTarget("peer world step ratio", item, r, "x", t.limit);
    }
    return 0;
}
