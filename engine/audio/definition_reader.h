// Strict reading of the small JSON definitions behind sounds and music: every
// value is checked for type and range, unknown fields are reported (they are
// almost always typos), and every problem becomes an AudioDefinitionError that
// names the file and the field.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_error.h"

namespace eng {

class DefinitionReader {
public:
    // `path` is the field path of `object` inside the file ("" for the root).
    DefinitionReader(const nlohmann::json& object, std::string file, std::string path);

    bool has(const char* key) const;
    double number(const char* key, double fallback, double min, double max);
    int integer(const char* key, int fallback, int min, int max);
    bool boolean(const char* key, bool fallback);
    std::string string(const char* key, const std::string& fallback);
    // One of `options`, or `fallback` when the key is absent.
    std::string choice(const char* key, const std::string& fallback,
                       std::initializer_list<const char*> options);
    // The raw value (marked as read), or nullptr when absent.
    const nlohmann::json* raw(const char* key);
    // The array at `key` (marked as read): present, not empty and at most `max` long.
    const nlohmann::json& list(const char* key, int max);

    std::string fieldPath(const std::string& key) const;
    const std::string& file() const { return file_; }
    [[noreturn]] void fail(const std::string& key, const std::string& problem) const;

    // Reports the first field that nobody read.
    void finish() const;

    // Reads and parses a JSON file (comments allowed); problems name the file.
    static nlohmann::json parseFile(const std::filesystem::path& path);

private:
    const nlohmann::json& object_;
    std::string file_;
    std::string path_;
    std::set<std::string> read_;
};

}  // namespace eng
