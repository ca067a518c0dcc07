/*
 * Reads one JSON object field by field and turns each problem into an AudioDefinitionError. The
 * getters go through raw(), which notes the key as known, then check type and range, or return the
 * fallback when the key is absent. finish() compares the object's keys with those noted, so it
 * belongs after the last getter. Nested objects need a reader of their own, with their field path
 * passed in.
 */
#include "engine/audio/definition_reader.h"

#include <cmath>
#include <fstream>
#include <sstream>

namespace eng {

namespace {

// Stream formatting keeps messages short: 0.5 prints as "0.5", where std::to_string would give
// "0.500000".
std::string formatNumber(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string typeName(const nlohmann::json& v) { return v.type_name(); }

}  // namespace

// The object is held by reference, not copied, so the parsed document must outlive the reader.
DefinitionReader::DefinitionReader(const nlohmann::json& object, std::string file,
                                   std::string path)
    : object_(object), file_(std::move(file)), path_(std::move(path)) {
    if (!object_.is_object()) {
        throw AudioDefinitionError(file_, path_,
                                   "expected an object, found " + typeName(object_));
    }
}

// Does not mark the key as read: a field that is only tested here is still reported by finish().
bool DefinitionReader::has(const char* key) const { return object_.contains(key); }

// With path "layers[1]", key "wave" gives "layers[1].wave"; with path "layers", key "[2]" gives
// "layers[2]", without a dot.
std::string DefinitionReader::fieldPath(const std::string& key) const {
    if (path_.empty()) return key;
    if (!key.empty() && key.front() == '[') return path_ + key;
    return path_ + "." + key;
}

// An empty key blames the object itself.
void DefinitionReader::fail(const std::string& key, const std::string& problem) const {
    throw AudioDefinitionError(file_, key.empty() ? path_ : fieldPath(key), problem);
}

// Marks the key even when it is absent. The pointer leads into the document and shares its
// lifetime.
const nlohmann::json* DefinitionReader::raw(const char* key) {
    read_.insert(key);
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

// The key doubles as the noun in the messages, as in "at most 8 layers". A missing key, another
// type and an empty array share one message.
const nlohmann::json& DefinitionReader::list(const char* key, int max) {
    const nlohmann::json* v = raw(key);
    if (!v || !v->is_array() || v->empty()) fail(key, std::string("expected a non-empty array of ") + key);
    if (v->size() > static_cast<std::size_t>(max)) fail(key, "at most " + std::to_string(max) + " " + key);
    return *v;
}

// The fallback is returned without a range check, so callers may pass one outside [min, max] to
// recognise an absent field. A key present with null is an error, not an absence.
double DefinitionReader::number(const char* key, double fallback, double min, double max) {
    const nlohmann::json* v = raw(key);
    if (!v) return fallback;
    if (!v->is_number()) fail(key, "expected a number, found " + typeName(*v));
    const double d = v->get<double>();
    // NaN compares false with both bounds, hence the separate test for finite values.
    if (!std::isfinite(d) || d < min || d > max) {
        fail(key, formatNumber(d) + " is out of range [" + formatNumber(min) + ", " +
                      formatNumber(max) + "]");
    }
    return d;
}

// A number written as 2.0 is refused, since the parser stores it as floating point. The range is
// tested before narrowing, so 5000000000 is reported rather than cut to fit an int.
int DefinitionReader::integer(const char* key, int fallback, int min, int max) {
    const nlohmann::json* v = raw(key);
    if (!v) return fallback;
    if (!v->is_number_integer()) fail(key, "expected an integer, found " + typeName(*v));
    const long long i = v->get<long long>();
    if (i < min || i > max) {
        fail(key, std::to_string(i) + " is out of range [" + std::to_string(min) + ", " +
                      std::to_string(max) + "]");
    }
    return static_cast<int>(i);
}

bool DefinitionReader::boolean(const char* key, bool fallback) {
    const nlohmann::json* v = raw(key);
    if (!v) return fallback;
    if (!v->is_boolean()) fail(key, "expected true or false, found " + typeName(*v));
    return v->get<bool>();
}

std::string DefinitionReader::string(const char* key, const std::string& fallback) {
    const nlohmann::json* v = raw(key);
    if (!v) return fallback;
    if (!v->is_string()) fail(key, "expected a string, found " + typeName(*v));
    return v->get<std::string>();
}

// The fallback goes through the same comparison, so it must be one of the options or an absent key
// fails too. No return follows the loop because fail() always throws.
std::string DefinitionReader::choice(const char* key, const std::string& fallback,
                                     std::initializer_list<const char*> options) {
    const std::string s = string(key, fallback);
    std::string list;
    for (const char* o : options) {
        if (s == o) return s;
        if (!list.empty()) list += ", ";
        list += o;
    }
    fail(key, "unknown value \"" + s + "\" (expected one of: " + list + ")");
}

// Has to be called explicitly; without it, misspelt optional fields silently become fallbacks.
void DefinitionReader::finish() const {
    for (auto it = object_.begin(); it != object_.end(); ++it) {
        if (!read_.count(it.key())) fail(it.key(), "unknown field");
    }
}

nlohmann::json DefinitionReader::parseFile(const std::filesystem::path& path) {
    const std::string file = path.generic_string();
    std::ifstream in(path, std::ios::binary);
    if (!in) throw AudioDefinitionError(file, "", "cannot open the file");
    std::ostringstream text;
    // An empty file sets the fail state only on `text`, so it passes the check on `in` and the
    // parser reports it as invalid JSON.
    text << in.rdbuf();
    if (in.bad()) throw AudioDefinitionError(file, "", "cannot read the file");
    try {
        return nlohmann::json::parse(text.str(), nullptr, true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::parse_error& e) {
        std::string what = e.what();
        // Drop the library's "[json.exception.parse_error.101] " prefix.
        if (auto p = what.find("] "); p != std::string::npos) what = what.substr(p + 2);
        throw AudioDefinitionError(file, "", "not valid JSON: " + what);
    }
}

}  // namespace eng
