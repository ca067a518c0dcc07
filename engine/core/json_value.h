#pragma once
// A JSON value held by a shared pointer, for headers that carry one (a message's argument)
// without including nlohmann-json: it converts from anything a Json converts from, and reads
// as a `const Json&`. Copies share the value; assigning replaces it. Empty is null.

#include <memory>
#include <type_traits>
#include <utility>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/registry.h"

namespace eng {

class JsonValue {
public:
    JsonValue() = default;
    JsonValue(const Json& j);  // NOLINT: implicit on purpose
    JsonValue(Json&& j);       // NOLINT
    // Any value a Json is made from (a number, a string, ...); the unit doing so includes
    // nlohmann/json.hpp.
    template <class V>
        requires(!std::is_same_v<std::decay_t<V>, JsonValue> && !std::is_same_v<std::decay_t<V>, Json>)
    JsonValue(V&& v) : JsonValue(Json(std::forward<V>(v))) {}  // NOLINT

    const Json& get() const;
    operator const Json&() const { return get(); }  // NOLINT
    bool isNull() const;

private:
    std::shared_ptr<const Json> value_;
};

const FieldType& fieldType(FieldTag<JsonValue>);

}  // namespace eng
