#pragma once
// Runs the real nuko binary for end-to-end tests.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

namespace e2e {

struct RunResult {
    int status = -1;
    std::string output;  // stdout and stderr together
};

// Runs a shell command line; the output is what it prints to stdout (add 2>&1 for both).
inline RunResult runCommand(const std::string& cmd) {
    RunResult r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (std::size_t n = fread(buf, 1, sizeof buf, p)) r.output.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

inline RunResult runNuko(const std::string& args) { return runCommand(std::string(NUKO_BINARY) + " " + args + " 2>&1"); }

// Sets each "KEY VALUE --kind KIND" in the store through the store tool; `store` is the
// "--store FILE" option. Every setting is tried; the status is the first failure's (0 when all
// were set), the output that of the failed runs.
inline RunResult storeSet(const std::string& store, const std::vector<std::string>& settings) {
    RunResult all{0, ""};
    for (const std::string& kv : settings) {
        RunResult r = runNuko(store + " store set " + kv);
        if (r.status == 0) continue;
        if (all.status == 0) all.status = r.status;
        all.output += r.output;
    }
    return all;
}

inline std::filesystem::path tempDir(const std::string& name) {
    auto d = std::filesystem::temp_directory_path() / ("nuko-e2e-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(d);
    std::filesystem::create_directories(d);
    return d;
}

inline nlohmann::json readJson(const std::filesystem::path& f) {
    std::ifstream in(f);
    return nlohmann::json::parse(in);
}

// The scenes a run's report lists, in the order they loaded, and the frame each loaded on.
struct SceneLoads {
    std::vector<std::string> names;
    std::vector<long long> frames;
};

inline SceneLoads sceneLoads(const nlohmann::json& report) {
    SceneLoads out;
    for (const auto& s : report["scenes"]) {
        out.names.push_back(s["name"].get<std::string>());
        out.frames.push_back(s["frame"].get<long long>());
    }
    return out;
}

}  // namespace e2e
