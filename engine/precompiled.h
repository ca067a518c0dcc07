#pragma once
// Parsed once per target and handed to every unit (CMake's precompiled header): the standard
// library headers most sources use and nlohmann-json, which every registered class pulls in
// through its fields. Only headers from outside the project belong here, so that touching an
// engine header still rebuilds only the units that include it.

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

#include <nlohmann/json.hpp>
