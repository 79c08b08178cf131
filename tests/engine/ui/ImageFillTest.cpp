/*
 * Checks the geometry built for UI images: partial fills, sliced borders, aspect fitting, and the
 * Image component that turns them into a mesh in pixels. The fill tests build a stream for one
 * fixed rect and compare its area, bounds, vertices and uvs with values worked out separately,
 * with y pointing up. Area alone would miss a fill on the wrong side, so bounds or single vertices
 * are checked with it.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageGeometry.h"
#include "tests/engine/ui/UiTestWorld.h"

namespace {

using eng::FillMethod;
using eng::FillOrigin;
using eng::Rect;
using eng::Vec2;
using eng::Vec4;
using eng::VertexStream;

constexpr float kDeg = eng::kPi / 180.f;

// A 200 x 100 rect with its centre at the origin; uvs of a sprite covering (0.5..1, 0..0.5).
const Rect kRect{-100, -50, 200, 100};
// Holds min u, min v, max u, max v. As u starts at 0.5, a mapping that forgets the offset gives
// wrong values.
const Vec4 kUv{0.5f, 0, 1, 0.5f};

VertexStream fill(FillMethod m, FillOrigin o, float amount, bool clockwise = true) {
    VertexStream s;
    eng::imagegeometry::filled(s, kRect, kUv, m, o, amount, clockwise, eng::Color::white());
    return s;
}

// An empty stream gives a negative size of about -2e9, so callers need at least one vertex.
Rect boundsOf(const VertexStream& s) {
    Vec2 lo(1e9f), hi(-1e9f);
    for (const auto& v : s.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// The uv of every vertex is where that position falls on the sprite.
void expectUvsFollowPositions(const VertexStream& s) {
    for (const auto& v : s.vertices) {
        // Position x = 0 lies halfway across the rect, so tx is 0.5 and u is 0.5 + 0.5 * 0.5 =
        // 0.75.
        float tx = (v.position.x - kRect.x) / kRect.width, ty = (v.position.y - kRect.y) / kRect.height;
        EXPECT_NEAR(v.uv.x, kUv.x + tx * (kUv.z - kUv.x), 1e-5f);
        EXPECT_NEAR(v.uv.y, kUv.y + ty * (kUv.w - kUv.y), 1e-5f);
    }
}

bool hasVertexAt(const VertexStream& s, Vec2 p) {
    return std::any_of(s.vertices.begin(), s.vertices.end(),
                       [&](const eng::UiVertex& v) { return glm::length(v.position - p) < 1e-3f; });
}

const float kAmounts[] = {0, 0.25f, 0.5f, 0.8f, 1};

TEST(ImageFillTest, LinearFillsKeepTheFractionAtTheOrigin) {
    struct Case {
        FillMethod method;
        FillOrigin origin;
        // The kept part for amount a.
        Rect (*kept)(float a);
    };
    // For Top, 0.25 keeps y from 25 to 50: the kept part hangs from the upper edge and grows
    // downwards.
    const Case cases[] = {
        {FillMethod::Vertical, FillOrigin::Bottom, [](float a) { return Rect{-100, -50, 200, 100 * a}; }},
        {FillMethod::Vertical, FillOrigin::Top, [](float a) { return Rect{-100, 50 - 100 * a, 200, 100 * a}; }},
        {FillMethod::Horizontal, FillOrigin::Left, [](float a) { return Rect{-100, -50, 200 * a, 100}; }},
        {FillMethod::Horizontal, FillOrigin::Right, [](float a) { return Rect{100 - 200 * a, -50, 200 * a, 100}; }},
    };
    for (const auto& c : cases)
        for (float a : kAmounts) {
            SCOPED_TRACE(testing::Message() << "method " << int(c.method) << " origin " << int(c.origin) << " amount " << a);
            VertexStream s = fill(c.method, c.origin, a);
            EXPECT_NEAR(s.area(), kRect.width * kRect.height * a, 1e-2f);
            if (a == 0) {
                EXPECT_TRUE(s.empty());
                continue;
            }
            uitest::expectRect(boundsOf(s), c.kept(a));
            expectUvsFollowPositions(s);
        }
}

// Where the sweep's edge leaves the rect, in the unit square around the centre.
Vec2 squareEdge(float degreesFromTop, bool clockwise) {
    // Angle 0 points up and positive angles turn counter-clockwise, so clockwise ones are negated:
    // 90 degrees clockwise gives (1, 0), the right side. Dividing by the larger component pushes
    // the direction out to the square, so 45 degrees lands on the corner (1, 1).
    float a = (clockwise ? -degreesFromTop : degreesFromTop) * kDeg;
    Vec2 d(-std::sin(a), std::cos(a));
    return d / std::max(std::abs(d.x), std::abs(d.y));
}

// Scales by half the width and half the height of kRect.
Vec2 toRect(Vec2 n) { return {n.x * 100, n.y * 50}; }

TEST(ImageFillTest, RadialFromTheTopSweepsQuadrantsWithAPartialWedge) {
    for (bool clockwise : {true, false})
        for (float a : kAmounts) {
            SCOPED_TRACE(testing::Message() << (clockwise ? "clockwise" : "counter-clockwise") << " amount " << a);
            VertexStream s = fill(FillMethod::Radial360, FillOrigin::Top, a, clockwise);
            // One quad per quadrant the sweep enters.
            EXPECT_EQ(s.vertices.size(), std::size_t(4 * std::ceil(a * 4)));
            expectUvsFollowPositions(s);
            if (a == 0) continue;
            // The wedge is measured as an angle: 0.8 covers three quadrants and an 18 degree
            // triangle of the fourth (tan 18 / 2 of it), not 80 % of the area.
            float full = std::floor(a * 4 - 1e-6f), rest = a * 360 - full * 90;
            // Up to 45 degrees the covered part of the quadrant is a triangle; beyond that the
            // uncovered part is. For 0.8, full is 3 and rest is 18, so about 0.162 of the fourth
            // quadrant is covered and 0.79 of the rect. The 1e-6 above keeps an exact quarter as
            // full = 0 with rest = 90, where this formula gives 1.
            float partial = rest <= 45 ? std::tan(rest * kDeg) / 2 : 1 - std::tan((90 - rest) * kDeg) / 2;
            EXPECT_NEAR(s.area() / (kRect.width * kRect.height), (full + partial) / 4, 1e-4f);
            EXPECT_TRUE(hasVertexAt(s, {0, 0}));
            EXPECT_TRUE(hasVertexAt(s, {0, 50}));  // the start, top middle
            EXPECT_TRUE(hasVertexAt(s, toRect(squareEdge(a * 360, clockwise))));
        }

    // Which side comes first: clockwise from the top fills the top-right quadrant.
    Rect cw = boundsOf(fill(FillMethod::Radial360, FillOrigin::Top, 0.25f, true));
    // Both directions cover the same area, so only the bounds tell them apart.
    Rect ccw = boundsOf(fill(FillMethod::Radial360, FillOrigin::Top, 0.25f, false));
    uitest::expectRect(cw, {0, 0, 100, 50});
    uitest::expectRect(ccw, {-100, 0, 100, 50});
    // The 0.8 edge, spelled out: 18 degrees past the left middle, on the left edge.
    EXPECT_TRUE(hasVertexAt(fill(FillMethod::Radial360, FillOrigin::Top, 0.8f, true), {-100, 50 * std::tan(18 * kDeg)}));
    EXPECT_TRUE(hasVertexAt(fill(FillMethod::Radial360, FillOrigin::Top, 0.8f, false), {100, 50 * std::tan(18 * kDeg)}));
}

TEST(ImageFillTest, RadialSweepIsMeasuredInTheRectsOwnProportions) {
    // An eighth reaches the corner of a wide rect, not the 45 degree line.
    VertexStream s = fill(FillMethod::Radial360, FillOrigin::Top, 0.125f, true);
    EXPECT_TRUE(hasVertexAt(s, {100, 50}));
    // At 45 degrees the wedge is exactly half a quadrant, so here the area does match the amount.
    EXPECT_NEAR(s.area(), kRect.width * kRect.height / 8, 1e-2f);
}

TEST(ImageFillTest, RadialOriginsStartAtTheirEdge) {
    struct Case {
        FillOrigin origin;
        Rect quarterClockwise;  // the quadrant a clockwise quarter covers
    };
    // Each origin starts a quarter turn after the one before it, so the covered quadrant moves
    // round clockwise as well.
    const Case cases[] = {
        {FillOrigin::Top, {0, 0, 100, 50}},
        {FillOrigin::Right, {0, -50, 100, 50}},
        {FillOrigin::Bottom, {-100, -50, 100, 50}},
        {FillOrigin::Left, {-100, 0, 100, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.origin));
        uitest::expectRect(boundsOf(fill(FillMethod::Radial360, c.origin, 0.25f, true)), c.quarterClockwise);
        // A full turn covers the whole rect from whichever edge it starts.
        EXPECT_NEAR(fill(FillMethod::Radial360, c.origin, 1, true).area(), kRect.width * kRect.height, 1e-2f);
    }
}

TEST(ImageFillTest, AmountOutsideTheRangeIsClamped) {
    EXPECT_TRUE(fill(FillMethod::Vertical, FillOrigin::Bottom, -0.5f).empty());
    EXPECT_NEAR(fill(FillMethod::Radial360, FillOrigin::Top, 3).area(), kRect.width * kRect.height, 1e-2f);
}

TEST(ImageGeometryTest, SlicedKeepsItsBordersAndShrinksThemWhenTheyDoNotFit) {
    const Vec4 uv{0, 0, 1, 1}, uvBorder{0.25f, 0.25f, 0.25f, 0.25f};
    VertexStream s;
    // The borders leave a grid of three by three quads, with inner corners at (20, 10) and (300 -
    // 20, 100 - 10).
    eng::imagegeometry::sliced(s, {0, 0, 300, 100}, uv, {20, 10, 20, 10}, uvBorder, eng::Color::white());
    EXPECT_EQ(s.vertices.size(), 9u * 4);
    EXPECT_TRUE(hasVertexAt(s, {20, 10}));
    EXPECT_TRUE(hasVertexAt(s, {280, 90}));
    EXPECT_NEAR(s.area(), 300 * 100, 1e-2f);

    VertexStream hollow;
    eng::imagegeometry::sliced(hollow, {0, 0, 300, 100}, uv, {20, 10, 20, 10}, uvBorder, eng::Color::white(), false);
    // With the last argument false the 260 x 80 centre is left out, which leaves 30000 - 20800 =
    // 9200.
    EXPECT_NEAR(hollow.area(), 300 * 100 - 260 * 80, 1e-2f);

    // Borders of 60 + 60 on a 60 wide rect become 30 + 30; the empty middle column goes.
    VertexStream narrow;
    eng::imagegeometry::sliced(narrow, {0, 0, 60, 100}, uv, {60, 10, 60, 10}, uvBorder, eng::Color::white());
    EXPECT_EQ(narrow.vertices.size(), 6u * 4);
    // Each axis shrinks separately: the 10 + 10 borders fit into the height of 100 and keep their
    // size. Two columns by three rows make the six quads.
    EXPECT_TRUE(hasVertexAt(narrow, {30, 10}));
}

TEST(ImageGeometryTest, PreserveAspectFitsInsideAndFollowsThePivot) {
    // A square fits at 100 x 100 and leaves 100 units of spare width; the pivot's 0.5 puts half of
    // that on the left.
    uitest::expectRect(eng::imagegeometry::preserveAspect({0, 0, 200, 100}, {50, 50}, {0.5f, 0.5f}), {50, 0, 100, 100});
    uitest::expectRect(eng::imagegeometry::preserveAspect({0, 0, 200, 100}, {50, 50}, {0, 0}), {0, 0, 100, 100});
    // 40 x 20 grows 2.5 times to 100 x 50, and pivot y = 1 puts all the 150 spare units below it.
    uitest::expectRect(eng::imagegeometry::preserveAspect({0, 0, 100, 200}, {40, 20}, {0.5f, 1}), {0, 150, 100, 50});
}

class ImageTest : public uitest::UiWorld {};

TEST_F(ImageTest, ImageRebuildsInPixelsWhenItsFillChanges) {
    setScreen(540, 960);
    eng::SceneObject* canvas = makeCanvas("Canvas");
    eng::SceneObject* o = makeRect(canvas, "Gauge", {.pivot = {0, 0}, .sizeDelta = {200, 100}});
    auto* image = o->addComponent<eng::Image>();
    auto texture = eng::Texture::solid(eng::Color::white(), 8);
    // The sprite is the lower right quarter of an 8 x 8 texture, so its u starts at 4 / 8 = 0.5.
    auto sprite = std::make_shared<eng::Sprite>(texture, Rect(4, 0, 4, 4));
    image->setSprite(sprite);
    image->setType(eng::Image::Type::Filled);
    image->setFillMethod(FillMethod::Vertical);
    image->setColor({1, 0, 0, 1});

    image->setFillAmount(0.25f);
    const VertexStream& quarter = image->mesh();
    // Canvas scale 0.5: the 200 x 100 gauge is 100 x 50 pixels from the screen centre.
    uitest::expectRect(boundsOf(quarter), {270, 480, 100, 12.5f});
    EXPECT_EQ(quarter.vertices[0].color, eng::Color(1, 0, 0, 1));
    EXPECT_EQ(image->mainTexture(), texture);
    EXPECT_NEAR(quarter.vertices[0].uv.x, 0.5f, 1e-6f);
    auto built = image->meshVersion();
    image->mesh();
    EXPECT_EQ(image->meshVersion(), built);  // nothing changed, nothing rebuilt

    image->setFillAmount(1);
    uitest::expectRect(boundsOf(image->mesh()), {270, 480, 100, 50});
    o->setLocalScale({2, 2, 1});
    uitest::expectRect(boundsOf(image->mesh()), {270, 480, 200, 100});
    // The new fill amount and the new scale each have to cause a rebuild, so the version rises by
    // at least two.
    EXPECT_GT(image->meshVersion(), built + 1);
}

}  // namespace
