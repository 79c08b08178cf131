/*
 * Computes rectangles from anchors, pivot and size, and keeps each object's transform in step with
 * them. Sizes are worked out on demand by rect, which recurses through parentRect up to the
 * canvas; only positions are stored, written to the transform by syncSelf. Setters first take in
 * outside moves of the transform, then change a field and lay out through changed: ancestors from
 * the root down, then the subtree. The corner and hit queries call sync first, because they read
 * world transforms.
 */
#include "engine/ui/UiRect.h"

#include <algorithm>
#include <vector>

#include "engine/resources/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace eng {

namespace {

Canvas* rootCanvasOn(const SceneObject& o) {
    Canvas* c = o.getComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}

Rect centred(Vec2 size) { return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}; }

Rect bounds(const std::array<Vec2, 4>& points) {
    Vec2 lo = points[0], hi = points[0];
    for (const Vec2& p : points) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

void UiRect::readJson(const nlohmann::json& j) {
    Component::readJson(j);
    readField(j, "anchorMin", anchorMin_);
    readField(j, "anchorMax", anchorMax_);
    readField(j, "pivot", pivot_);
    readField(j, "anchoredPosition", anchoredPosition_);
    readField(j, "sizeDelta", sizeDelta_);
}

// readJson only fills the fields; the first layout from them happens here.
void UiRect::onEnable() { changed(); }

Vec2 UiRect::uiScreenSizeHere() const { return uiScreenSize(owner()); }

// Includes a transform move not yet taken in: with 10 stored, 60 last written and the transform
// now at 65, it returns 15.
Vec2 UiRect::anchoredPosition() const {
    if (!written_ || !owner()) return anchoredPosition_;
    return anchoredPosition_ + Vec2(object().localPosition()) - writtenPosition_;
}

Vec3 UiRect::anchoredPosition3D() const {
    return Vec3(anchoredPosition(), owner() ? object().localPosition().z : 0.f);
}

// Folds the transform's drift since the last write into anchoredPosition_. Updating
// writtenPosition_ with it keeps a second call from adding the same move twice. Before the first
// write there is nothing to compare with, so the transform is ignored.
void UiRect::adoptTransformMove() {
    if (!written_ || !owner()) return;
    Vec2 now(object().localPosition());
    anchoredPosition_ += now - writtenPosition_;
    writtenPosition_ = now;
}

// sync comes first because syncTree relies on everything above being laid out. Without an owner
// only the field changes.
void UiRect::changed() {
    if (!owner()) return;
    Vec2 screen = uiScreenSizeHere();
    sync(screen);
    syncTree(screen);
}

void UiRect::setAnchorMin(Vec2 v) {
    adoptTransformMove();
    anchorMin_ = v;
    changed();
}

void UiRect::setAnchorMax(Vec2 v) {
    adoptTransformMove();
    anchorMax_ = v;
    changed();
}

void UiRect::setAnchors(Vec2 min, Vec2 max) {
    adoptTransformMove();
    anchorMin_ = min;
    anchorMax_ = max;
    changed();
}

void UiRect::setPivot(Vec2 v) {
    adoptTransformMove();
    pivot_ = v;
    changed();
}

void UiRect::setAnchoredPosition(Vec2 v) {
    // Must precede the assignment: a pending move left for syncSelf would be added on top of the
    // new value.
    adoptTransformMove();
    anchoredPosition_ = v;
    changed();
}

void UiRect::setAnchoredPosition3D(const Vec3& v) {
    if (owner()) {
        Vec3 p = object().localPosition();
        // Only z is written here; x and y keep their values so that this does not look like a
        // move.
        if (p.z != v.z) object().setLocalPosition({p.x, p.y, v.z});
    }
    setAnchoredPosition(Vec2(v));
}

void UiRect::setSizeDelta(Vec2 v) {
    adoptTransformMove();
    sizeDelta_ = v;
    changed();
}

void UiRect::setSize(Vec2 size) {
    adoptTransformMove();
    Rect parent = parentRect(uiScreenSizeHere());
    // Solves rect's size formula for sizeDelta. With a parent 800 wide, anchors 0.25 and 0.75 and
    // a wanted width of 500, the span is 400 and sizeDelta becomes 100.
    sizeDelta_ = size - (anchorMax_ - anchorMin_) * parent.size();
    changed();
}

void UiRect::stretchOverParent() {
    adoptTransformMove();
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    anchoredPosition_ = {0, 0};
    sizeDelta_ = {0, 0};
    changed();
}

// Anchors play no part for a root canvas. In world space sizeDelta is its size, placed about the
// pivot; in other modes the size comes from the canvas for this screen, centred whatever the
// pivot.
std::optional<Rect> UiRect::canvasOwnRect(Vec2 screen) const {
    if (!owner()) return std::nullopt;
    Canvas* c = rootCanvasOn(object());
    if (!c) return std::nullopt;
    if (c->renderMode() == CanvasRenderMode::WorldSpace)
        return Rect(-pivot_.x * sizeDelta_.x, -pivot_.y * sizeDelta_.y, sizeDelta_.x, sizeDelta_.y);
    return centred(c->size(screen));
}

Rect UiRect::parentRect(Vec2 screen) const {
    if (!owner() || !object().parent()) return {};
    const SceneObject& parent = *object().parent();
    if (const UiRect* r = parent.getComponent<UiRect>()) return r->rect(screen);
    if (Canvas* c = rootCanvasOn(parent)) return centred(c->size(screen));
    return {};
}

Rect UiRect::rect(Vec2 screen) const {
    if (auto own = canvasOwnRect(screen)) return *own;
    Vec2 size = (anchorMax_ - anchorMin_) * parentRect(screen).size() + sizeDelta_;
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// Example in x: a parent spanning -400 to 400 with anchors 0.25 and 0.75 gives -200 and 200; pivot
// 0.5 lands on 0, and an anchoredPosition of 10 puts the transform at 10.
void UiRect::syncSelf(Vec2 screen) {
    if (!owner()) return;
    SceneObject& o = object();
    if (Canvas* c = rootCanvasOn(o)) {
        c->place(screen);
        // The canvas places this transform itself, so its position must not later be read as a
        // move of the element.
        written_ = false;
        return;
    }
    adoptTransformMove();
    Rect parent = parentRect(screen);
    Vec2 anchorLow = parent.min() + anchorMin_ * parent.size();
    Vec2 anchorHigh = parent.min() + anchorMax_ * parent.size();
    Vec2 pos = anchorLow + (anchorHigh - anchorLow) * pivot_ + anchoredPosition_;
    Vec3 local = o.localPosition();
    // Skips the write when nothing moved, and carries z over unchanged.
    if (pos.x != local.x || pos.y != local.y) o.setLocalPosition({pos.x, pos.y, local.z});
    written_ = true;
    writtenPosition_ = pos;
}

// The chain is gathered upward and walked in reverse, so parents come before children. A root
// canvas without a UiRect is still placed.
void UiRect::sync(Vec2 screen) {
    if (!owner()) return;
    std::vector<SceneObject*> chain;
    for (SceneObject* o = &object(); o; o = o->parent()) chain.push_back(o);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (UiRect* r = (*it)->getComponent<UiRect>()) r->syncSelf(screen);
        else if (Canvas* c = rootCanvasOn(**it)) c->place(screen);
    }
}

void UiRect::syncTree(Vec2 screen) {
    if (!owner()) return;
    object().forEachInTree([&](SceneObject& o) {
        if (UiRect* r = o.getComponent<UiRect>()) r->syncSelf(screen);
    });
}

Canvas* UiRect::canvas() const { return owner() ? object().getComponentInParent<Canvas>() : nullptr; }

std::array<Vec3, 4> UiRect::worldCorners(Vec2 screen) {
    sync(screen);
    Rect r = rect(screen);
    std::array<Vec3, 4> out;
    const Vec2 local[4] = {{r.x, r.y}, {r.x, r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.y}};
    for (int i = 0; i < 4; ++i) out[i] = owner() ? object().transformPoint(Vec3(local[i], 0)) : Vec3(local[i], 0);
    return out;
}

// The corners go from world space to the root canvas's local space, then shift by its bottom-left
// corner: in a centred canvas 800 wide, a left edge at -50 becomes 350. A rotated element yields
// its axis-aligned bounds. With no canvas, the bounds are in world units.
Rect UiRect::canvasRect(Vec2 screen) {
    auto corners = worldCorners(screen);
    Canvas* c = canvas();
    if (!c) return bounds({Vec2(corners[0]), Vec2(corners[1]), Vec2(corners[2]), Vec2(corners[3])});
    Canvas* root = c->rootCanvas();
    const SceneObject& rootObject = root->object();
    Mat4 toRoot = rootObject.worldToLocal();
    std::array<Vec2, 4> local;
    for (int i = 0; i < 4; ++i) local[i] = Vec2(toRoot * Vec4(corners[i], 1));
    Rect b = bounds(local);
    const UiRect* rootRect = rootObject.getComponent<UiRect>();
    Rect whole = rootRect ? rootRect->rect(screen) : centred(root->size(screen));
    return {b.x - whole.x, b.y - whole.y, b.width, b.height};
}

// Without a canvas, world x and y are taken as pixels. One corner that cannot be projected makes
// the whole result absent.
std::optional<std::array<Vec2, 4>> UiRect::screenCorners(Vec2 screen) {
    auto corners = worldCorners(screen);
    std::array<Vec2, 4> out;
    Canvas* c = canvas();
    for (int i = 0; i < 4; ++i) {
        if (!c) {
            out[i] = Vec2(corners[i]);
            continue;
        }
        auto p = c->worldToScreen(corners[i], screen);
        if (!p) return std::nullopt;
        out[i] = *p;
    }
    return out;
}

Rect UiRect::screenRect(Vec2 screen) {
    auto corners = screenCorners(screen);
    return corners ? bounds(*corners) : Rect{};
}

bool UiRect::containsScreenPoint(Vec2 point, Vec2 screen) {
    auto corners = screenCorners(screen);
    if (!corners) return false;
    const auto& q = *corners;
    bool anyPositive = false, anyNegative = false;
    for (int i = 0; i < 4; ++i) {
        Vec2 a = q[i], b = q[(i + 1) % 4];
        // The sign tells which side of the edge the point is on. For corners (0, 0), (0, 2), (2,
        // 2), (2, 0), the point (1, 1) gives -2 on every edge, while (3, 1) gives -6 on the first
        // and 2 on the third, so it is outside. Accepting either sign keeps mirrored quads
        // working.
        float cross = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
        if (cross > 0) anyPositive = true;
        if (cross < 0) anyNegative = true;
    }
    // On an edge counts as inside; a quad flattened to nothing contains nothing.
    Vec2 d1 = q[2] - q[0], d2 = q[3] - q[1];
    // The diagonals are parallel or zero only when the quad has no area. At scale 0 every cross
    // product above is 0, and the sign test alone would accept any point.
    if (d1.x * d2.y - d1.y * d2.x == 0) return false;
    return !(anyPositive && anyNegative);
}

}  // namespace eng
