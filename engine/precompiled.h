#pragma once
// Parsed once per target and handed to every unit (CMake's precompiled header): the standard
// library headers most sources use and nlohmann-json's declarations. Only headers from outside
// the project belong here, so that touching an engine header still rebuilds only the units that
// include it.
//
// Not nlohmann/json.hpp itself: its literal operator (`_json`) makes GCC instantiate the whole
// parser at the end of every unit that includes it, a second of CPU time even for a unit that
// uses no JSON, and a precompiled header does not save that. Units that work with JSON values
// include it; the rest see only json_fwd.hpp.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>
