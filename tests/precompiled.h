#pragma once
// The tests' precompiled header: the engine's set plus GoogleTest (see engine/precompiled.h).

#include "engine/precompiled.h"

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
