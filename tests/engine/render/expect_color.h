#pragma once
// Colours compared channel by channel, for the render tests.

#include <gtest/gtest.h>

#include "engine/core/math.h"

namespace eng::test {

inline void expectColor(Color c, Color e, float tol = 1e-4f) {
    EXPECT_NEAR(c.r, e.r, tol);
    EXPECT_NEAR(c.g, e.g, tol);
    EXPECT_NEAR(c.b, e.b, tol);
    EXPECT_NEAR(c.a, e.a, tol);
}

}  // namespace eng::test
