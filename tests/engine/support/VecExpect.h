#pragma once
// Component-wise closeness of two vectors, with what is being compared in the message.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Math.h"

namespace test {

inline void expectNear(const eng::Vec3& a, const eng::Vec3& b, float eps = 1e-4f, const std::string& what = {}) {
    EXPECT_NEAR(a.x, b.x, eps) << what;
    EXPECT_NEAR(a.y, b.y, eps) << what;
    EXPECT_NEAR(a.z, b.z, eps) << what;
}

}  // namespace test
