// Rendered clips kept on disk between runs, so that a scene with synthesised music loads
// without synthesising it again. Each clip is one file named after it, stamped with a key of
// its definition; a changed definition (or a damaged file) is simply rendered again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class ClipCache {
public:
    // Part of every key: raise it whenever the synthesiser's output for the same definition
    // changes, so that no player keeps hearing the old rendering.
    static constexpr std::uint32_t kRendererVersion = 1;

    ClipCache() = default;  // no folder: nothing kept
    explicit ClipCache(std::filesystem::path folder) : folder_(std::move(folder)) {}

    // $XDG_CACHE_HOME/nuko/audio, else ~/.cache/nuko/audio; empty when neither is known.
    static std::filesystem::path defaultFolder();
    // `kind` tells sounds from music, `definition` is the definition's canonical text.
    static std::uint64_t key(std::string_view kind, std::string_view definition, int sampleRate);

    bool enabled() const { return !folder_.empty(); }
    const std::filesystem::path& folder() const { return folder_; }
    // True with `samples` filled when the file for `name` carries `key` and `frames` samples.
    bool load(const std::string& name, std::uint64_t key, std::size_t frames, std::vector<float>& samples) const;
    // Best effort: a cache that cannot be written costs the next run a render, nothing else.
    void store(const std::string& name, std::uint64_t key, const std::vector<float>& samples) const;

private:
    std::filesystem::path folder_;
};

}  // namespace eng
