#pragma once
// JSON forms of the engine's value types, used by scene data and reports.
//   Vec2/Vec3: [x, y] or [x, y, z] (a missing z is 0) or {"x":..,"y":..,"z":..}
//   Color: [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa"
//   enums (ENG_ENUM): their name as a string, or their number

#include <array>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/math.h"
#include "engine/core/registry.h"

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
// An enum's value from its name or number (0..n-1), or a DataError naming the choices.
std::size_t enumIndexFromJson(const nlohmann::json& j, const std::string_view* names, std::size_t n);
// Its name, or its number when it has none.
void enumToJson(nlohmann::json& j, std::size_t i, const std::string_view* names, std::size_t n);

template <class E, std::size_t N>
void enumFromJson(const nlohmann::json& j, E& e, const std::array<std::string_view, N>& names) {
    e = static_cast<E>(enumIndexFromJson(j, names.data(), N));
}

template <class E> struct EnumField {
    static void read(const Json& j, void* f) {
        const auto& names = engEnumNames(E{});
        *static_cast<E*>(f) = static_cast<E>(enumIndexFromJson(j, names.data(), names.size()));
    }
    static void write(Json& j, const void* f) {
        const auto& names = engEnumNames(E{});
        enumToJson(j, static_cast<std::size_t>(*static_cast<const E*>(f)), names.data(), names.size());
    }
    static void assign(void* f, const void* from) { *static_cast<E*>(f) = *static_cast<const E*>(from); }
    static inline const FieldType type{&read, &write, &assign};
};
}  // namespace detail

template <class E> requires std::is_enum_v<E> && requires(E e) { engEnumNames(e); }
const FieldType& fieldType(FieldTag<E>) {
    return detail::EnumField<E>::type;
}

}  // namespace eng

// Declares the JSON form of an enum whose values are 0..N-1 in the order of the names.
#define ENG_ENUM(E, ...)                                                                        \
    inline constexpr std::array engEnumNames_##E{__VA_ARGS__};                                   \
    inline constexpr const auto& engEnumNames(E) { return engEnumNames_##E; }                    \
    inline void to_json(nlohmann::json& j, const E& e) {                                         \
        ::eng::detail::enumToJson(j, static_cast<std::size_t>(e), engEnumNames_##E.data(), engEnumNames_##E.size()); \
    }                                                                                            \
    inline void from_json(const nlohmann::json& j, E& e) {                                       \
        ::eng::detail::enumFromJson(j, e, engEnumNames_##E);                                     \
    }
