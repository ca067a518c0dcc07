#pragma once
// JSON forms of the engine's value types, used by scene data and reports.
//   Vec2/Vec3: [x, y] or [x, y, z] (a missing z is 0) or {"x":..,"y":..,"z":..}
//   Color: [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa"
//   enums (ENG_ENUM): their name as a string, or their number

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace eng {

// A fault in data: what was expected. The loader adds the file and JSON path.
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

std::string describeJsonType(const nlohmann::json& j);

// How deep arrays and objects may nest in data we read (scene files, templates, store values).
// Our own scenes nest about a dozen levels; the limit keeps every recursive walk of the data
// (checking, copying, printing) far from the end of the stack.
inline constexpr int kMaxJsonNesting = 64;
// The JSON path ("/objects/0/children/...") of the first array or object nested deeper than
// `maxNesting` levels, or nullopt when there is none. Walks without recursion. A very long path
// keeps its first and last steps around "/...".
std::optional<std::string> jsonTooDeep(const nlohmann::json& j, int maxNesting = kMaxJsonNesting);

void to_json(nlohmann::json& j, const Vec2& v);
void from_json(const nlohmann::json& j, Vec2& v);
void to_json(nlohmann::json& j, const Vec3& v);
void from_json(const nlohmann::json& j, Vec3& v);
void to_json(nlohmann::json& j, const Color& c);
void from_json(const nlohmann::json& j, Color& c);

namespace detail {
template <class E, std::size_t N>
void enumFromJson(const nlohmann::json& j, E& e, const std::array<std::string_view, N>& names) {
    if (j.is_string()) {
        auto s = j.get<std::string>();
        for (std::size_t i = 0; i < N; ++i)
            if (names[i] == s) { e = static_cast<E>(i); return; }
    } else if (j.is_number_integer()) {
        auto v = j.get<long long>();
        if (v >= 0 && v < static_cast<long long>(N)) { e = static_cast<E>(v); return; }
    }
    std::string expected = "one of";
    for (auto n : names) expected += std::string(" \"") + std::string(n) + "\"";
    throw DataError(expected + " (or its number 0.." + std::to_string(N - 1) + "), got " + describeJsonType(j));
}
}  // namespace detail

}  // namespace eng

// Declares the JSON form of an enum whose values are 0..N-1 in the order of the names.
#define ENG_ENUM(E, ...)                                                                        \
    inline constexpr std::array engEnumNames_##E{__VA_ARGS__};                                   \
    inline void to_json(nlohmann::json& j, const E& e) {                                         \
        auto i = static_cast<std::size_t>(e);                                                    \
        j = i < engEnumNames_##E.size() ? nlohmann::json(std::string(engEnumNames_##E[i]))       \
                                        : nlohmann::json(static_cast<long long>(i));             \
    }                                                                                            \
    inline void from_json(const nlohmann::json& j, E& e) {                                       \
        ::eng::detail::enumFromJson(j, e, engEnumNames_##E);                                     \
    }
