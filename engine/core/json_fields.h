#pragma once
// Fields of any type nlohmann-json converts (through its to_json/from_json): include this in
// the unit that registers a class with such a field (see registry.h). The engine's own field
// types need it not.

#include <nlohmann/json.hpp>

#include "engine/core/registry.h"

namespace eng::detail {

template <class T> struct JsonField {
    static void read(const Json& j, void* f) { *static_cast<T*>(f) = j.get<T>(); }
    static void write(Json& j, const void* f) { j = *static_cast<const T*>(f); }
    static void assign(void* f, const void* from) { *static_cast<T*>(f) = *static_cast<const T*>(from); }
    static inline const FieldType type{&read, &write, &assign};
};

}  // namespace eng::detail
