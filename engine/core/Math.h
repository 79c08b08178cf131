#pragma once
// World conventions: left-handed, x right, y up, z forward. Euler angles are degrees and a
// rotation (x, y, z) applies z first, then x, then y (yaw about world-up last).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

constexpr float kPi = 3.14159265358979323846f;

Quat eulerToQuat(const Vec3& degrees);
Vec3 quatToEuler(const Quat& q);  // degrees, each in [0, 360)
Quat angleAxis(float degrees, const Vec3& axis);
// Rotation whose forward (0,0,1) points along `forward`, keeping `up` as close as it can.
Quat lookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
Vec3 forwardOf(const Quat& q);

float lerp(float a, float b, float t);
float clamp01(float v);
float moveTowards(float current, float target, float maxDelta);
// Linear interpolation of two rotations along the shorter arc (normalised).
Quat slerp(const Quat& a, const Quat& b, float t);

// Colours are four floats from 0 to 1; "white × k" scales all four channels.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color fromBytes(int r, int g, int b, int a = 255) {
        return {r / 255.f, g / 255.f, b / 255.f, a / 255.f};
    }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    constexpr Color operator*(float k) const { return {r * k, g * k, b * k, a * k}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr bool operator==(const Color&) const = default;
    Vec4 vec() const { return {r, g, b, a}; }
};
Color lerp(const Color& a, const Color& b, float t);

}  // namespace eng
