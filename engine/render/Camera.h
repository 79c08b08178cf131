#pragma once
// A camera looks along its object's forward (+z), with its object's up as screen up and its
// right (+x) on the right of the screen. Projections are left-handed with clip-space depth
// -1..1 (OpenGL's). Cameras draw in order of `depth` (lower first); each draws the layers set
// in its culling mask into its viewport (a normalised rect of the screen, origin
// bottom-left).
//
// Screen positions are pixels with the origin at the bottom-left of the screen; a screen
// point's z is the distance from the camera along its forward.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/Ray.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace eng {

enum class ClearFlags { SolidColor, Skybox, DepthOnly, Nothing };

class Camera : public Cloneable<Camera> {
public:
    std::string_view typeName() const override { return "Camera"; }
    ListKey listKey() const override { return listKeyOf<Camera>(); }
    // Fields: "clearFlags" ("SolidColor" | "Skybox" | "DepthOnly" | "Nothing"),
    // "backgroundColor", "orthographic", "fieldOfView", "orthographicSize", "nearClip",
    // "farClip", "depth", "cullingMask" (a number, or a list of layer numbers), "viewport"
    // ([x, y, w, h]).
    void readJson(const nlohmann::json& fields) override;

    ClearFlags clearFlags() const { return clearFlags_; }
    void setClearFlags(ClearFlags flags) { clearFlags_ = flags; }
    Color backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(const Color& c) { backgroundColor_ = c; }
    bool orthographic() const { return orthographic_; }
    void setOrthographic(bool ortho) { orthographic_ = ortho; }
    // Vertical, in degrees.
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees) { fieldOfView_ = degrees; }
    // Half the vertical size of the view, in world units.
    float orthographicSize() const { return orthographicSize_; }
    void setOrthographicSize(float size) { orthographicSize_ = size; }
    float nearClip() const { return near_; }
    void setNearClip(float d) { near_ = d; }
    float farClip() const { return far_; }
    void setFarClip(float d) { far_ = d; }
    float depth() const { return depth_; }
    void setDepth(float depth) { depth_ = depth; }
    std::uint32_t cullingMask() const { return cullingMask_; }
    void setCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
    bool drawsLayer(int layer) const { return layer >= 0 && layer < 32 && (cullingMask_ >> layer) & 1u; }
    const Rect& viewport() const { return viewport_; }
    void setViewport(const Rect& r) { viewport_ = r; }

    // --- projection, for a screen of width x height pixels ---
    // The viewport in pixels.
    Rect pixelRect(int screenWidth, int screenHeight) const;
    float aspect(int screenWidth, int screenHeight) const;
    // World to camera space (x right, y up, z forward); the object's scale is ignored.
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix(int screenWidth, int screenHeight) const;
    Mat4 viewProjection(int screenWidth, int screenHeight) const {
        return projectionMatrix(screenWidth, screenHeight) * viewMatrix();
    }
    // Pixels (origin bottom-left) and z = distance along the camera's forward. A point behind
    // the camera has a negative z.
    Vec3 worldToScreen(const Vec3& world, int screenWidth, int screenHeight) const;
    // The inverse: the world point at pixel (x, y) and distance z along the forward.
    Vec3 screenToWorld(const Vec3& screen, int screenWidth, int screenHeight) const;
    // Viewport coordinates: 0..1 across the viewport instead of pixels.
    Vec3 worldToViewport(const Vec3& world, int screenWidth, int screenHeight) const;
    // From the near plane through the screen point.
    Ray screenPointToRay(const Vec2& screen, int screenWidth, int screenHeight) const;
    // Whether a world-space box is (partly) inside the view volume.
    bool canSee(const Bounds& worldBounds, int screenWidth, int screenHeight) const;

private:
    Vec3 viewportToCamera(const Vec2& ndc, float distance, int screenWidth, int screenHeight) const;

    ClearFlags clearFlags_ = ClearFlags::Skybox;
    Color backgroundColor_{0.19f, 0.3f, 0.47f, 0};
    bool orthographic_ = false;
    float fieldOfView_ = 60;
    float orthographicSize_ = 5;
    float near_ = 0.3f;
    float far_ = 1000;
    float depth_ = 0;
    std::uint32_t cullingMask_ = 0xffffffffu;
    Rect viewport_{0, 0, 1, 1};
};

}  // namespace eng
