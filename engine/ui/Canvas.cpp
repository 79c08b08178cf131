/*
 * Works out where a canvas sits, how many pixels its unit covers and which camera it is seen
 * through. Mode, scale and size are asked of the outermost canvas, so a nested one answers with
 * its root's values. updateLayout places the root first and then syncs the rectangles of the whole
 * tree against that placement.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/JsonEnum.h"
#include "engine/resources/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/UiRect.h"

namespace eng {

Vec2 uiScreenSize(const SceneObject* object) {
    Screen screen;
    if (object && object->world()) screen = object->world()->screen();
    return {float(screen.width), float(screen.height)};
}

void Canvas::readJson(const nlohmann::json& j) {
    Component::readJson(j);
    readEnumField<CanvasRenderMode>(j, "renderMode", renderMode_,
                                    {{"ScreenSpaceOverlay", CanvasRenderMode::ScreenSpaceOverlay},
                                     {"ScreenSpaceCamera", CanvasRenderMode::ScreenSpaceCamera},
                                     {"WorldSpace", CanvasRenderMode::WorldSpace}});
    readField(j, "sortingOrder", sortingOrder_);
    readField(j, "overrideSorting", overrideSorting_);
    readField(j, "camera", cameraName_);
    readField(j, "planeDistance", planeDistance_);
    readField(j, "referenceResolution", referenceResolution_);
    readField(j, "matchWidthOrHeight", match_);
    // Keeps the blend in scaleFactor between its two ends; a value such as 2 would extrapolate
    // past the height fit.
    match_ = clamp01(match_);
}

// The result is dropped: the call is made to fill camera_ from the name.
void Canvas::onStart() { camera(); }

CanvasRenderMode Canvas::renderMode() const {
    const Canvas* root = rootCanvas();
    return root == this ? renderMode_ : root->renderMode();
}

int Canvas::effectiveSortingOrder() const {
    // Climbs canvas by canvas until one overrides or none is above. With a root of order 5, an
    // overriding child of order 9 and a plain grandchild of order 2, the grandchild gets 9.
    if (overrideSorting_ || !owner() || !object().parent()) return sortingOrder_;
    if (const Canvas* above = object().parent()->getComponentInParent<Canvas>()) return above->effectiveSortingOrder();
    return sortingOrder_;
}

Camera* Canvas::camera() const {
    // A live camera wins over the name, so a new cameraName_ has no effect until this reference is
    // empty.
    if (Camera* c = camera_.get()) return c;
    if (cameraName_.empty() || !owner() || !object().world()) return nullptr;
    if (SceneObject* o = object().world()->findActive(cameraName_)) camera_ = Ref<Camera>(o->getComponent<Camera>());
    return camera_.get();
}

void Canvas::setCamera(Camera* camera) { camera_ = Ref<Camera>(camera); }

float Canvas::scaleFactor(Vec2 screen) const {
    const Canvas* root = rootCanvas();
    if (root != this) return root->scaleFactor(screen);
    if (renderMode_ == CanvasRenderMode::WorldSpace) return 1.f;
    Vec2 px = cameraPixelSize(screen);
    // The logarithms need positive ratios. Falling back to 1 also gives size() a usable divisor.
    if (px.x <= 0 || px.y <= 0 || referenceResolution_.x <= 0 || referenceResolution_.y <= 0) return 1.f;
    float logWidth = std::log2(px.x / referenceResolution_.x);
    float logHeight = std::log2(px.y / referenceResolution_.y);
    // Blending logarithms lets opposite ratios cancel. With reference 1080x1920, a 2160x960 screen
    // gives logs 1 and -1; match 0.5 blends them to 0, so the scale is 1, where averaging the
    // ratios 2 and 0.5 would give 1.25.
    return std::exp2(lerp(logWidth, logHeight, match_));
}

// as_const picks the const overload; without it this function would call itself forever.
Canvas* Canvas::rootCanvas() { return const_cast<Canvas*>(std::as_const(*this).rootCanvas()); }

const Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    if (!owner()) return root;
    // Does not stop at the first canvas found: the last one met on the way up is the outermost,
    // and that is the root.
    for (const SceneObject* o = object().parent(); o; o = o->parent())
        if (const Canvas* c = o->getComponent<Canvas>()) root = c;
    return root;
}

bool Canvas::isPixelSpace() const {
    const Canvas* root = rootCanvas();
    if (root != this) return root->isPixelSpace();
    switch (renderMode_) {
        case CanvasRenderMode::ScreenSpaceOverlay: return true;
        case CanvasRenderMode::ScreenSpaceCamera: return camera() == nullptr;
        case CanvasRenderMode::WorldSpace: return false;
    }
    return true;
}

bool Canvas::isShown() const {
    if (!isActiveAndEnabled()) return false;
    for (const SceneObject* o = object().parent(); o; o = o->parent())
        for (const Canvas* c : o->getComponents<Canvas>())
            if (!c->enabled()) return false;
    return true;
}

// A camera may draw to only part of the screen, so its own pixel rectangle sets the canvas size
// and scale.
Vec2 Canvas::cameraPixelSize(Vec2 screen) const {
    if (renderMode_ == CanvasRenderMode::ScreenSpaceCamera)
        if (Camera* cam = camera()) return cam->pixelRect(int(screen.x), int(screen.y)).size();
    return screen;
}

Vec2 Canvas::size(Vec2 screen) const {
    const Canvas* root = rootCanvas();
    if (root != this) return root->size(screen);
    if (renderMode_ == CanvasRenderMode::WorldSpace) {
        const UiRect* rect = owner() ? object().getComponent<UiRect>() : nullptr;
        return rect ? rect->sizeDelta() : Vec2(100, 100);
    }
    return cameraPixelSize(screen) / scaleFactor(screen);
}

namespace {

bool near(const Vec3& a, const Vec3& b) { return glm::all(glm::lessThanEqual(glm::abs(a - b), Vec3(1e-6f))); }

// Sets a world placement, touching the transform only where it differs (every write marks
// the subtree's transforms as changed, which makes its graphics rebuild).
void drive(SceneObject& o, const Vec3& position, const Quat& rotation, float worldScale) {
    // The tolerance matters: exact comparison would let rounding in the world transform cause a
    // write on every layout.
    if (!near(o.position(), position)) o.setPosition(position);
    Quat current = o.rotation();
    // A quaternion and its negative are the same rotation, hence the absolute value of the dot
    // product.
    if (std::abs(glm::dot(current, rotation)) < 1.f - 1e-6f) o.setRotation(rotation);
    Vec3 parentScale = o.parent() ? o.parent()->lossyScale() : Vec3(1);
    // Undoes the parent's scale: a wanted world scale of 3 under a parent scale of 2 needs a local
    // 1.5. An axis with parent scale 0 cannot be undone and takes worldScale as it is.
    Vec3 local(parentScale.x != 0 ? worldScale / parentScale.x : worldScale,
               parentScale.y != 0 ? worldScale / parentScale.y : worldScale,
               parentScale.z != 0 ? worldScale / parentScale.z : worldScale);
    if (!near(o.localScale(), local)) o.setLocalScale(local);
}

}  // namespace

void Canvas::place(Vec2 screen) {
    if (!owner() || !isRootCanvas() || renderMode_ == CanvasRenderMode::WorldSpace) return;
    const float scale = scaleFactor(screen);
    Camera* cam = renderMode_ == CanvasRenderMode::ScreenSpaceCamera ? camera() : nullptr;
    if (!cam) {
        // Centring at half the screen makes world positions equal pixels: a 1080x1920 screen puts
        // the canvas at (540, 960, 0).
        drive(object(), Vec3(screen * 0.5f, 0.f), Quat(1, 0, 0, 0), scale);
        return;
    }
    const int w = int(screen.x), h = int(screen.y);
    Vec2 centre = cam->pixelRect(w, h).center();
    Vec3 middle = cam->screenToWorld(Vec3(centre, planeDistance_), w, h);
    // Projects the neighbouring pixel to the same depth to measure how much world one pixel covers
    // there. If that is 0.01 units and the scale factor is 2, the canvas gets a world scale of
    // 0.02.
    Vec3 step = cam->screenToWorld(Vec3(centre.x + 1.f, centre.y, planeDistance_), w, h);
    float unitsPerPixel = glm::length(step - middle);
    drive(object(), middle, cam->object().rotation(), scale * unitsPerPixel);
}

void Canvas::updateLayout(Vec2 screen) {
    if (!owner()) return;
    Canvas* root = rootCanvas();
    if (root != this) {
        root->updateLayout(screen);
        return;
    }
    // Placement comes first because it may change the root's transform, which the rectangles below
    // inherit.
    place(screen);
    object().forEachInTree([&](SceneObject& o) {
        if (UiRect* r = o.getComponent<UiRect>()) r->syncSelf(screen);
    });
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    // The root's camera is asked, so a camera set on a nested canvas plays no part here.
    if (Camera* c = root->camera()) return c;
    if (!root->owner() || !root->object().world()) return nullptr;
    for (Camera* c : root->object().world()->findAll<Camera>())
        if (c->isActiveAndEnabled() && c->object().compareTag("MainCamera")) return c;
    return nullptr;
}

std::optional<Vec2> Canvas::worldToScreen(const Vec3& world, Vec2 screen) const {
    if (isPixelSpace()) return Vec2(world);
    Camera* cam = eventCamera();
    if (!cam) return std::nullopt;
    Vec3 p = cam->worldToScreen(world, int(screen.x), int(screen.y));
    // Under perspective a point behind the camera still projects to a pixel, only mirrored, so the
    // depth has to be tested.
    if (p.z <= 0) return std::nullopt;
    return Vec2(p);
}

Mat4 Canvas::worldToPlane() const {
    const Canvas* root = rootCanvas();
    // In pixel space, world positions already lie in the plane. Otherwise the root's local space
    // is used, so nested canvases share one plane with it.
    if (isPixelSpace() || !root->owner()) return Mat4(1.f);
    return root->object().worldToLocal();
}

}  // namespace eng
