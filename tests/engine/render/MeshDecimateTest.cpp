// Lighter copies of meshes for parts drawn small on screen.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Mesh.h"
#include "engine/render/MeshDecimate.h"
#include "engine/scene/World.h"

namespace {

using eng::DecimateLimits;
using eng::Mesh;
using eng::PrimitiveKind;

// Half the length of the cross product of two sides is a triangle's area: sides (1, 0, 0) and (0,
// 1, 0) give 0.5. The length has no sign, so folded or overlapping triangles add area instead of
// cancelling out, and the sum shows them as well as holes.
float surfaceArea(const Mesh& m) {
    float area = 0;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const eng::Vec3 a = m.positions[m.indices[t]], b = m.positions[m.indices[t + 1]], c = m.positions[m.indices[t + 2]];
        area += 0.5f * glm::length(glm::cross(b - a, c - a));
    }
    return area;
}

// Every vertex of the copy stands where a vertex of the original stood.
void expectOnOriginalVertices(const Mesh& low, const Mesh& original) {
    for (const eng::Vec3& p : low.positions) {
        float nearest = 1e30f;
        for (const eng::Vec3& q : original.positions) nearest = std::min(nearest, glm::length(p - q));
        // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
        // With an empty original, nearest stays at 1e30 and the check fails.
        ASSERT_LT(nearest, 1e-5f);
    }
}

// Default limits allow no deviation, and no corner of these three shapes can go without changing
// the surface, so the triangle counts must be equal.
TEST(MeshDecimateTest, WithoutToleranceOnlyCoplanarCornersGo) {
    for (PrimitiveKind kind : {PrimitiveKind::Box, PrimitiveKind::Sphere, PrimitiveKind::Torus}) {
        const Mesh& original = *Mesh::primitive(kind);
        auto low = eng::decimatedMesh(original, DecimateLimits{});
        EXPECT_EQ(low->validate(), "") << Mesh::primitiveName(kind);
        EXPECT_EQ(low->triangleCount(), original.triangleCount()) << Mesh::primitiveName(kind);
    }
}

TEST(MeshDecimateTest, AFlatGridBecomesTwoTrianglesAndKeepsItsOutline) {
    const Mesh& plane = *Mesh::primitive(PrimitiveKind::Plane);
    // Inner vertices of a flat grid lie in the plane of their neighbours, so even this small
    // tolerance lets them go. Two triangles are the fewest that can fill a square.
    auto low = eng::decimatedMesh(plane, DecimateLimits{0.01f});
    EXPECT_EQ(low->validate(), "");
    EXPECT_EQ(low->triangleCount(), 2u);
    // Open edges hold: the corners stay, so the copy covers the same square.
    EXPECT_NEAR(surfaceArea(*low), surfaceArea(plane), 1e-3f);
    // The textured floor keeps its uvs: each corner still has its own.
    ASSERT_EQ(low->uvs.size(), low->vertexCount());
    for (std::size_t i = 0; i < low->vertexCount(); ++i) {
        const eng::Vec3& p = low->positions[i];
        // u follows x across the floor: x = -5 gives -5 / 10 + 0.5 = 0 and x = 5 gives 1. A corner
        // that took over a neighbour's uv would fail here.
        EXPECT_NEAR(low->uvs[i].x, p.x / 10.f + 0.5f, 1e-4f) << "corner " << i;
    }
}

// Values computed per vertex are interpolated across a triangle, so very long edges would flatten
// the fog. The tolerance is the one that leaves two triangles above; the second limit, 2.5, is
// what keeps vertices in between.
TEST(MeshDecimateTest, EdgeLimitKeepsEnoughVerticesForPerVertexFog) {
    const Mesh& plane = *Mesh::primitive(PrimitiveKind::Plane);
    auto low = eng::decimatedMesh(plane, DecimateLimits{0.01f, 2.5f});
    EXPECT_NEAR(surfaceArea(*low), surfaceArea(plane), 1e-3f);
    EXPECT_LT(low->triangleCount(), plane.triangleCount());
    for (std::size_t t = 0; t + 2 < low->indices.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            const eng::Vec3 a = low->positions[low->indices[t + std::size_t(k)]];
            const eng::Vec3 b = low->positions[low->indices[t + std::size_t((k + 1) % 3)]];
            ASSERT_LE(glm::length(a - b), 2.5f + 1e-4f);
        }
}

// The sphere is centred on the origin, so a vertex's normalized position is its outward normal. A
// dot product above 0.99 allows about 8 degrees between the two.
TEST(MeshDecimateTest, ASmallSphereNeedsFewTrianglesAndKeepsItsSmoothNormals) {
    const Mesh& sphere = *Mesh::primitive(PrimitiveKind::Sphere);
    auto low = eng::decimatedMesh(sphere, DecimateLimits{0.05f});  // a twentieth of its diameter
    EXPECT_EQ(low->validate(), "");
    EXPECT_LT(low->triangleCount() * 4, sphere.triangleCount());
    EXPECT_GE(low->triangleCount(), 8u) << "still a closed body, not a sliver";
    expectOnOriginalVertices(*low, sphere);
    // Smooth shading survives: each vertex keeps the outward normal of where it stands.
    for (std::size_t i = 0; i < low->vertexCount(); ++i)
        EXPECT_GT(glm::dot(low->normals[i], glm::normalize(low->positions[i])), 0.99f) << "vertex " << i;
}

TEST(MeshDecimateTest, AFlatShadedFlowerHeadKeepsItsSpreadAndFaceNormals) {
    eng::World world;
    auto head = Mesh::byPath(&world.resources(), "Prefab/Mesh/DahliaHead_Front");
    ASSERT_TRUE(head);
    const eng::Vec3 size = head->bounds.size();
    // Tolerances follow the head's longest side, so the test does not depend on the unit it is
    // modelled in: an extent of 2 gives a decimation tolerance of 0.08 and lets each side of the
    // bounds differ by 0.06.
    const float extent = std::max({size.x, size.y, size.z});
    auto low = eng::decimatedMesh(*head, DecimateLimits{extent * 0.04f});
    EXPECT_EQ(low->validate(), "");
    EXPECT_LE(low->triangleCount() * 2, head->triangleCount());
    expectOnOriginalVertices(*low, *head);
    // The petal tips are open corners: the head is as wide as before.
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(low->bounds.size()[axis], size[axis], extent * 0.03f) << axis;
    for (std::size_t t = 0; t + 2 < low->indices.size(); t += 3) {
        const eng::Vec3 a = low->positions[low->indices[t]], b = low->positions[low->indices[t + 1]],
                        c = low->positions[low->indices[t + 2]];
        const eng::Vec3 face = glm::normalize(glm::cross(b - a, c - a));
        // The face normal comes from the corner order, so a triangle turned over gives a dot
        // product near -1. One without area gives NaN, which also fails the comparison. 0.999
        // allows about 2.6 degrees.
        for (int k = 0; k < 3; ++k) ASSERT_GT(glm::dot(low->normals[low->indices[t + std::size_t(k)]], face), 0.999f);
    }
}

}  // namespace
