#pragma once
// Runs the real nuko binary for end-to-end tests.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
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

}  // namespace e2e
