/*
 * Turns camera settings and the owner's position and rotation into matrices, and converts points
 * between world, viewport and screen with them. Camera space is left-handed with z pointing
 * forward, and the z of a screen position is that forward distance, so the result of the
 * world-to-screen conversion can be fed back the other way. Each conversion takes the target size
 * in pixels, since the viewport is stored as fractions of it. The same matrices supply the planes
 * for the visibility test.
 */
#include "engine/render/Camera.h"

#include <array>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/JsonEnum.h"
#include "engine/scene/SceneObject.h"

namespace eng {

void Camera::readJson(const nlohmann::json& j) {
    Component::readJson(j);
    readEnumField<ClearFlags>(j, "clearFlags", clearFlags_,
                              {{"SolidColor", ClearFlags::SolidColor},
                               {"Skybox", ClearFlags::Skybox},
                               {"DepthOnly", ClearFlags::DepthOnly},
                               {"Nothing", ClearFlags::Nothing}});
    readField(j, "backgroundColor", backgroundColor_);
    readField(j, "orthographic", orthographic_);
    readField(j, "fieldOfView", fieldOfView_);
    readField(j, "orthographicSize", orthographicSize_);
    readField(j, "nearClip", near_);
    readField(j, "farClip", far_);
    readField(j, "depth", depth_);
    if (auto it = j.find("cullingMask"); it != j.end()) {
        // An array lists layer numbers: [0, 5] gives 1 + 32 = 33, and an empty array gives 0,
        // which selects no layer. The member is assigned only after all entries pass, so a bad one
        // leaves the old mask.
        if (it->is_array()) {
            std::uint32_t mask = 0;
            for (const auto& layer : *it) {
                if (!layer.is_number_integer() || layer.get<long long>() < 0 || layer.get<long long>() > 31)
                    throw FieldError("field \"cullingMask\": expected layer numbers from 0 to 31");
                mask |= 1u << layer.get<int>();
            }
            cullingMask_ = mask;
        } else {
            readField(j, "cullingMask", cullingMask_);
        }
    }
    // Starts from the present rectangle, so the viewport passes unchanged when the field does not
    // replace it.
    Vec4 vp(viewport_.x, viewport_.y, viewport_.width, viewport_.height);
    readField(j, "viewport", vp);
    viewport_ = Rect(vp.x, vp.y, vp.z, vp.w);
}

Rect Camera::pixelRect(int w, int h) const {
    return {viewport_.x * float(w), viewport_.y * float(h), viewport_.width * float(w), viewport_.height * float(h)};
}

float Camera::aspect(int w, int h) const {
    Rect r = pixelRect(w, h);
    // A viewport without height gets a square aspect instead of a division by zero.
    return r.height > 0 ? r.width / r.height : 1.f;
}

Mat4 Camera::viewMatrix() const {
    if (!owner()) return Mat4(1.f);
    // Only position and rotation enter; the owner's scale is left out so that it cannot distort
    // the view or its depths.
    Mat4 camToWorld = glm::translate(Mat4(1.f), object().position()) * glm::mat4_cast(object().rotation());
    return glm::inverse(camToWorld);
}

Mat4 Camera::projectionMatrix(int w, int h) const {
    const float a = aspect(w, h);
    if (orthographic_) {
        // The orthographic size is half the visible height: size 5 with aspect 2 shows x from -10
        // to 10 and y from -5 to 5.
        const float s = orthographicSize_;
        return glm::orthoLH_NO(-s * a, s * a, -s, s, near_, far_);
    }
    return glm::perspectiveLH_NO(glm::radians(fieldOfView_), a, near_, far_);
}

Vec3 Camera::worldToViewport(const Vec3& world, int w, int h) const {
    Vec3 cam = Vec3(viewMatrix() * Vec4(world, 1.f));
    Vec4 clip = projectionMatrix(w, h) * Vec4(cam, 1.f);
    // Perspective divides by the camera-space depth; a point on the camera plane has none.
    float wdiv = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
    // The divided x and y run from -1 to 1 in view and are mapped to 0 to 1. The depth is taken
    // from camera space, so it stays in world units and is negative behind the camera.
    return {clip.x / wdiv * 0.5f + 0.5f, clip.y / wdiv * 0.5f + 0.5f, cam.z};
}

Vec3 Camera::worldToScreen(const Vec3& world, int w, int h) const {
    Vec3 v = worldToViewport(world, w, h);
    Rect r = pixelRect(w, h);
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vec3 Camera::viewportToCamera(const Vec2& ndc, float distance, int w, int h) const {
    const float a = aspect(w, h);
    // Half the visible height at this distance. It grows with distance in perspective, about 5.77
    // at distance 10 with a 60 degree field of view, but is constant when orthographic.
    const float halfH = orthographic_ ? orthographicSize_ : distance * std::tan(glm::radians(fieldOfView_) * 0.5f);
    return {ndc.x * halfH * a, ndc.y * halfH, distance};
}

Vec3 Camera::screenToWorld(const Vec3& screen, int w, int h) const {
    Rect r = pixelRect(w, h);
    // Inverts the viewport mapping: the left edge of the pixel rectangle becomes -1, its middle 0
    // and its right edge 1. The rectangle must have a non-zero width and height.
    Vec2 ndc((screen.x - r.x) / r.width * 2.f - 1.f, (screen.y - r.y) / r.height * 2.f - 1.f);
    Vec3 cam = viewportToCamera(ndc, screen.z, w, h);
    if (!owner()) return cam;
    return object().position() + object().rotation() * cam;
}

Ray Camera::screenPointToRay(const Vec2& screen, int w, int h) const {
    // The ray starts on the near plane, not at the camera. Building it from two points covers both
    // projections: orthographic points differ only in depth, so those rays are parallel. Near and
    // far must differ for a direction to exist.
    Vec3 nearPoint = screenToWorld({screen.x, screen.y, near_}, w, h);
    Vec3 farPoint = screenToWorld({screen.x, screen.y, far_}, w, h);
    return {nearPoint, glm::normalize(farPoint - nearPoint)};
}

bool Camera::canSee(const Bounds& b, int w, int h) const {
    // Gribb-Hartmann planes of the view-projection; a box is outside when it lies wholly on
    // the negative side of one plane.
    Mat4 m = viewProjection(w, h);
    // GLM indexes columns first, so a row has to be gathered across the four columns.
    auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const std::array<Vec4, 6> planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                                        row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    for (const Vec4& p : planes) {
        Vec3 n(p);
        // The farthest the box extends along the plane's normal. With normal (1, 0, 0), offset 1
        // and half-size 1, a centre at x = -3 gives -1 and is outside, while -2 gives 0 and is
        // kept. Only the sign matters, so the planes need no normalising.
        float reach = glm::dot(glm::abs(n), b.extents);
        if (glm::dot(n, b.center) + p.w + reach < 0) return false;
    }
    // A box near a corner of the view can pass all six tests while still being outside, so true
    // means possibly visible.
    return true;
}

}  // namespace eng
