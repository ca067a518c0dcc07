/*
 * Resolves the data folders, with environment variables ahead of anything found on disk.
 * contentRoot and assetsRoot each try their own variable and then fall back to a subfolder of
 * dataRoot. dataRoot in turn tries its variable, the folder set relative to the binary, the source
 * tree and finally the working directory.
 */
#include "engine/core/data_paths.h"

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

namespace {

// A variable that is set but empty counts as unset.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : "";
}

bool holdsData(const fs::path& p) {
    // With an error code, a path that cannot be examined counts as holding no data instead of
    // throwing.
    std::error_code ec;
    return fs::exists(p / "content" / "build.json", ec);
}

}  // namespace

std::string binaryFolder() {
    std::error_code ec;
    // This link exists on Linux; where it cannot be read, SDL is asked instead.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path().string();
    if (char* base = SDL_GetBasePath()) {
        std::string b = base;
        SDL_free(base);
        return b;
    }
    return "";
}

namespace {

// Where the data was found beside the binary or in the source tree. Neither moves while the
// game runs, and every sprite and sound path passes through here: looked for once.
std::string foundDataRoot() {
#ifdef NUKO_RELATIVE_DATA_DIR
    if (std::string bin = binaryFolder(); !bin.empty()) {
        fs::path installed = fs::path(bin) / NUKO_RELATIVE_DATA_DIR;
        if (holdsData(installed)) return installed.lexically_normal().string();
    }
#endif
#ifdef NUKO_SOURCE_DIR
    if (holdsData(NUKO_SOURCE_DIR)) return NUKO_SOURCE_DIR;
#endif
    return ".";
}

}  // namespace

std::string dataRoot() {
    if (std::string d = env("NUKO_DATA"); !d.empty()) return d;
    // Only the search is remembered. The variable above is read on every call, so a change to it
    // takes effect even after the search has run.
    static const std::string found = foundDataRoot();
    return found;
}

std::string contentRoot() {
    if (std::string c = env("NUKO_CONTENT"); !c.empty()) return c;
    return (fs::path(dataRoot()) / "content").string();
}

std::string assetsRoot() {
    if (std::string a = env("NUKO_ASSETS"); !a.empty()) return a;
    return (fs::path(dataRoot()) / "assets").string();
}

std::string userDataFolder() {
    char* pref = SDL_GetPrefPath("nuko-studio", "nuko");
    if (!pref) return "";
    // SDL allocated the string, so it is copied before being released with SDL_free.
    std::string p = pref;
    SDL_free(pref);
    return p;
}

}  // namespace eng
