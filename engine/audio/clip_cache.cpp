/*
 * Stores rendered samples as one file per clip: a fixed header, then the raw floats in the
 * machine's own byte order. load() accepts a file only if header and length match what the caller
 * expects, and store() replaces it through a temporary file. Failures are not reported: load()
 * returns false and store() simply gives up.
 */
#include "engine/audio/clip_cache.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace eng {

namespace {

constexpr std::array<char, 8> kMagic{'N', 'U', 'K', 'O', 'P', 'C', 'M', '1'};

// Written and read as raw memory, so member order and sizes are the file format: three 8-byte
// members, 24 bytes without padding.
struct Header {
    std::array<char, 8> magic;
    std::uint64_t key;
    std::uint64_t frames;
};

// Takes the running hash so that several pieces can be chained as if they were one text. The
// unsigned char stops bytes above 127 from being sign-extended.
std::uint64_t fnv1a(std::uint64_t h, std::string_view bytes) {
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

}  // namespace

// Relative values are passed over, so the folder never depends on the working directory. The empty
// result leaves a cache disabled.
std::filesystem::path ClipCache::defaultFolder() {
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/') {
        return std::filesystem::path(xdg) / "nuko" / "audio";
    }
    if (const char* home = std::getenv("HOME"); home && *home == '/') {
        return std::filesystem::path(home) / ".cache" / "nuko" / "audio";
    }
    return {};
}

std::uint64_t ClipCache::key(std::string_view kind, std::string_view definition, int sampleRate) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    // The colons keep neighbouring numbers apart: version 1 at 144100 and version 11 at 44100
    // would otherwise hash the same text.
    const std::string stamp = std::to_string(kRendererVersion) + ":" + std::to_string(sampleRate) + ":";
    h = fnv1a(h, stamp);
    h = fnv1a(h, kind);
    h = fnv1a(h, ":");
    return fnv1a(h, definition);
}

bool ClipCache::load(const std::string& name, std::uint64_t key, std::size_t frames,
                     std::vector<float>& samples) const {
    if (!enabled()) return false;
    std::ifstream in(folder_ / (name + ".pcm"), std::ios::binary);
    Header h{};
    if (!in.read(reinterpret_cast<char*>(&h), sizeof h)) return false;
    if (h.magic != kMagic || h.key != key || h.frames != frames) return false;
    // Filled aside, so `samples` stays untouched on each failing path.
    std::vector<float> read(frames);
    if (!in.read(reinterpret_cast<char*>(read.data()), static_cast<std::streamsize>(frames * sizeof(float)))) {
        return false;
    }
    if (in.peek() != std::char_traits<char>::eof()) return false;  // longer than it says: not ours
    samples = std::move(read);
    return true;
}

void ClipCache::store(const std::string& name, std::uint64_t key, const std::vector<float>& samples) const {
    if (!enabled()) return;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) return;
    // Written aside and moved into place, so that a run killed half-way leaves no torn file.
    const std::filesystem::path final = folder_ / (name + ".pcm");
    // In the same folder as the final file, so the rename stays within one file system.
    const std::filesystem::path temp = folder_ / (name + ".pcm.part");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        const Header h{kMagic, key, samples.size()};
        out.write(reinterpret_cast<const char*>(&h), sizeof h);
        out.write(reinterpret_cast<const char*>(samples.data()),
                  static_cast<std::streamsize>(samples.size() * sizeof(float)));
        // A failed open or write leaves the stream in a failed state, so this one test catches
        // those too.
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    std::filesystem::rename(temp, final, ec);
    if (ec) std::filesystem::remove(temp, ec);
}

}  // namespace eng
