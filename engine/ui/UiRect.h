#pragma once
// A UI rectangle: where an element sits inside its parent's rectangle.
//
// The anchors are fractions of the parent's rectangle (0, 0 bottom-left; 1, 1 top-right).
// Anchors that coincide pin a point (the element keeps its sizeDelta as its size); anchors
// apart stretch the element with the parent (size = anchor span + sizeDelta). The pivot is
// a fraction of the element's own rectangle; anchoredPosition places the pivot relative to
// the anchor point (the anchors' box interpolated at the pivot).
//
// The object's transform follows the rectangle: its local position's x and y are the
// pivot's place in the parent's local units (relative to the parent's pivot), written by the
// layout; z is left alone. The local origin of an element is therefore its pivot, and the
// transform's local scale and rotation apply about the pivot (a z rotation turns the element
// about its pivot; a scale of 0 shrinks it to its pivot). Moving the transform (setPosition,
// setLocalPosition) moves anchoredPosition by the same amount at the next layout.
//
// Setters lay out this element and everything below it at once; a change of screen size is
// picked up by the next query, mesh rebuild or event-system frame.
#include <array>
#include <optional>

#include "engine/core/Math.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"

namespace eng {

class Canvas;

class UiRect : public Cloneable<UiRect> {
public:
    std::string_view typeName() const override { return "UiRect"; }
    // Fields: "anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta" ([x, y]).
    void readJson(const nlohmann::json& fields) override;
    void onEnable() override;

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const;
    Vec2 sizeDelta() const { return sizeDelta_; }
    void setAnchorMin(Vec2 v);
    void setAnchorMax(Vec2 v);
    void setAnchors(Vec2 min, Vec2 max);
    void setPivot(Vec2 v);
    void setAnchoredPosition(Vec2 v);
    // anchoredPosition plus the transform's local z.
    Vec3 anchoredPosition3D() const;
    void setAnchoredPosition3D(const Vec3& v);
    void setSizeDelta(Vec2 v);
    // Makes the rectangle this size (x, y) with the current anchors, adjusting sizeDelta.
    void setSize(Vec2 size);
    void setWidth(float width) { setSize({width, size().y}); }
    void setHeight(float height) { setSize({size().x, height}); }
    // Anchors, pivot, position and size in one go.
    void stretchOverParent();

    // The rectangle in its own local units, relative to its pivot (x, y = the bottom-left
    // corner). The root rectangle of a screen-space canvas is the whole canvas.
    Rect rect(Vec2 screen) const;
    Rect rect() const { return rect(uiScreenSizeHere()); }
    Vec2 size() const { return rect().size(); }

    // Corners in world space after layout: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> worldCorners(Vec2 screen);
    std::array<Vec3, 4> worldCorners() { return worldCorners(uiScreenSizeHere()); }
    // The bounds of the element in its root canvas's units, origin at the canvas's
    // bottom-left corner (local scale and rotation included).
    Rect canvasRect(Vec2 screen);
    Rect canvasRect() { return canvasRect(uiScreenSizeHere()); }
    // The corners on the screen in pixels (origin bottom-left), as worldCorners; absent for a
    // canvas seen through a camera it does not have.
    std::optional<std::array<Vec2, 4>> screenCorners(Vec2 screen);
    // Their bounds (an empty rect when absent).
    Rect screenRect(Vec2 screen);
    Rect screenRect() { return screenRect(uiScreenSizeHere()); }
    // Whether a screen point (pixels) lies inside the element's quad on the screen.
    bool containsScreenPoint(Vec2 point, Vec2 screen);

    // The nearest canvas at or above this object.
    Canvas* canvas() const;

    // Lays out every rectangle above this one, then this one.
    void sync(Vec2 screen);
    void sync() { sync(uiScreenSizeHere()); }
    // Lays out this rectangle alone, taking its parent's as up to date.
    void syncSelf(Vec2 screen);
    // Lays out this rectangle and every one below it, taking its parent's as up to date.
    void syncTree(Vec2 screen);

private:
    Vec2 uiScreenSizeHere() const;
    // The parent's rectangle in the parent's local units (a point at the parent's origin
    // when the parent has no rectangle).
    Rect parentRect(Vec2 screen) const;
    // The rectangle of a root canvas when this object holds one (it is not laid out).
    std::optional<Rect> canvasOwnRect(Vec2 screen) const;
    void adoptTransformMove();
    void changed();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{0, 0};
    Vec2 sizeDelta_{100, 100};
    bool written_ = false;  // the layout has written the transform's position
    Vec2 writtenPosition_{0, 0};
};

}  // namespace eng
