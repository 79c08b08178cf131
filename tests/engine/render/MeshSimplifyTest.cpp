// Lower-detail copies of meshes, as far flowers are drawn with.
#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/render/MeshSimplify.h"
#include "engine/scene/World.h"
#include "tests/engine/support/VecExpect.h"

namespace {

using eng::Mesh;
using eng::PrimitiveKind;

TEST(MeshSimplifyTest, FlowerHeadBecomesAFewDozenVerticesWithinItsBounds) {
    eng::World world;
    auto head = Mesh::byPath(&world.resources(), "Prefab/Mesh/DahliaHead_Front");
    ASSERT_TRUE(head);
    // The second argument is the number of grid cells along an axis; vertices that fall in the
    // same cell become one.
    auto low = eng::simplifiedMesh(*head, 6);
    EXPECT_EQ(low->validate(), "");
    EXPECT_EQ(low->name, head->name + " (Low)");
    // Multiplying the small count by 5 asks for under a fifth of the vertices without rounding
    // from an integer division.
    EXPECT_LT(low->vertexCount() * 5, head->vertexCount());
    EXPECT_GT(low->triangleCount(), 20u) << "still a flower, not a dot";
    EXPECT_EQ(low->normals.size(), low->vertexCount());
    // Merged vertices are averages, so the copy never grows past the original.
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_GE(low->bounds.min()[axis], head->bounds.min()[axis] - 1e-5f);
        EXPECT_LE(low->bounds.max()[axis], head->bounds.max()[axis] + 1e-5f);
    }
}

TEST(MeshSimplifyTest, ABoxOnATwoCellGridKeepsItsCornersAndFaces) {
    // Binding a reference through the returned pointer relies on the built-in box being shared and
    // kept alive elsewhere.
    const Mesh& box = *Mesh::primitive(PrimitiveKind::Box);
    auto low = eng::simplifiedMesh(box, 2);
    EXPECT_EQ(low->validate(), "");
    // Two cells per axis put the eight corners in separate cells, and six faces of two triangles
    // make 12.
    EXPECT_EQ(low->vertexCount(), 8u) << "one vertex per corner";
    EXPECT_EQ(low->triangleCount(), 12u) << "no face lost, none doubled";
    test::expectNear(low->bounds.size(), box.bounds.size());
}

TEST(MeshSimplifyTest, OneCellCollapsesEverything) {
    auto low = eng::simplifiedMesh(*Mesh::primitive(PrimitiveKind::Sphere), 1);
    // All corners of a triangle land on the same vertex, so no triangle survives, and validate()
    // must still accept the empty result.
    EXPECT_EQ(low->triangleCount(), 0u);
    EXPECT_EQ(low->validate(), "");
}

}  // namespace
