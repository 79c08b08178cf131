#pragma once
// A UI canvas: the root of a tree of UI rectangles and graphics, how it is placed (over the
// screen, in front of a camera, or in the world), the order it is drawn and hit in, and how
// its units scale with the screen.
//
// A root canvas in a screen-space mode is laid out in canvas units: the screen size divided
// by the scale factor, which follows the reference resolution (match 0: fit the width, 1: fit
// the height, in between: a logarithmic blend). Its transform is driven: world position at
// the screen centre, no rotation, world scale = the scale factor, so world positions of its
// elements are screen pixels (origin bottom-left). With a camera (screen space - camera) the
// canvas is placed `planeDistance` in front of that camera instead, facing it, scaled so one
// canvas unit covers scaleFactor pixels; its elements then have world positions in that
// camera's world. Without a camera that mode behaves as the overlay. A world-space canvas is
// placed by its own transform and sized by its UiRect's sizeDelta.
//
// A canvas below another one is nested: it groups graphics and, with overrideSorting, draws
// and hits with a sorting order of its own; otherwise it shares its parent's. Disabling a
// canvas hides every graphic below it, nested canvases included.
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Behaviour.h"

namespace eng {

class Camera;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

// The screen size the UI lays out for: the world's screen, or the default screen when the
// object is outside a world.
Vec2 uiScreenSize(const SceneObject* object);

class Canvas : public BehaviourOf<Canvas> {
public:
    std::string_view typeName() const override { return "Canvas"; }
    ListKey listKey() const override { return listKeyOf<Canvas>(); }
    // Fields: "renderMode" ("ScreenSpaceOverlay" | "ScreenSpaceCamera" | "WorldSpace"),
    // "sortingOrder", "overrideSorting", "camera" (name of the camera's scene object, found
    // among active objects when needed), "planeDistance", "referenceResolution" [w, h],
    // "matchWidthOrHeight" (0..1).
    void readJson(const nlohmann::json& fields) override;
    void onStart() override;

    // A nested canvas reports its root's mode.
    CanvasRenderMode renderMode() const;
    void setRenderMode(CanvasRenderMode mode) { renderMode_ = mode; }
    int sortingOrder() const { return sortingOrder_; }
    void setSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void setOverrideSorting(bool on) { overrideSorting_ = on; }
    // The order this canvas's graphics draw and hit with.
    int effectiveSortingOrder() const;

    // The camera of a screen space - camera canvas, or the event camera of a world-space one.
    // Set directly or by name (resolved at start, and again whenever it is missing).
    Camera* camera() const;
    void setCamera(Camera* camera);
    void setCameraName(std::string name) { cameraName_ = std::move(name); }
    const std::string& cameraName() const { return cameraName_; }
    float planeDistance() const { return planeDistance_; }
    void setPlaneDistance(float d) { planeDistance_ = d; }

    Vec2 referenceResolution() const { return referenceResolution_; }
    void setReferenceResolution(Vec2 r) { referenceResolution_ = r; }
    float matchWidthOrHeight() const { return match_; }
    void setMatchWidthOrHeight(float m) { match_ = clamp01(m); }
    // Screen pixels per canvas unit for a screen of that size (1 for world-space canvases).
    float scaleFactor(Vec2 screen) const;
    float scaleFactor() const { return scaleFactor(uiScreenSize(owner())); }

    Canvas* rootCanvas();
    const Canvas* rootCanvas() const;
    bool isRootCanvas() const { return rootCanvas() == this; }
    // Element positions are screen pixels (overlay, or the camera mode without a camera);
    // otherwise they are world positions seen through camera().
    bool isPixelSpace() const;
    // Active and enabled, and every canvas above it enabled.
    bool isShown() const;

    // The root canvas's size in canvas units.
    Vec2 size(Vec2 screen) const;
    // Places a root canvas for the screen (screen-space modes); nothing for the others.
    void place(Vec2 screen);
    // Places the canvas and brings every UI rectangle below it up to date.
    void updateLayout(Vec2 screen);
    void updateLayout() { updateLayout(uiScreenSize(owner())); }

    // The camera a world-space canvas is seen and hit through: camera(), else an active
    // camera whose object is tagged "MainCamera".
    Camera* eventCamera() const;
    // World point to screen pixels through this canvas's placement (the identity in pixel
    // space, the event camera otherwise); absent when there is no camera to look through or
    // the point is behind it.
    std::optional<Vec2> worldToScreen(const Vec3& world, Vec2 screen) const;
    // From world space to the plane graphics put their vertices in (see VertexStream.h).
    Mat4 worldToPlane() const;

private:
    Vec2 cameraPixelSize(Vec2 screen) const;

    CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    mutable Ref<Camera> camera_;
    std::string cameraName_;
    float planeDistance_ = 100;
    Vec2 referenceResolution_{1080, 1920};
    float match_ = 0;
};

}  // namespace eng
