// Flat-shaded meshes with corners shared between faces, as flower heads are drawn with.
#include "engine/render/FlatMesh.h"

#include <gtest/gtest.h>

#include "engine/render/Mesh.h"
#include "engine/scene/World.h"

namespace {

using eng::Mesh;

// Triangle t of the copy must sit at the same place in the index list as triangle t of the head,
// which lets the loop compare them pairwise. Only the third corner has to carry the face's normal,
// so the first two may be vertices shared with faces that point elsewhere.
TEST(FlatMeshTest, AFlowerHeadKeepsEveryFaceWithItsLastCornerCarryingTheFace) {
    eng::World world;
    for (const char* path : {"Prefab/Mesh/DahliaHead_Front", "Prefab/Mesh/GerberaHead_Front"}) {
        auto head = Mesh::byPath(&world.resources(), path);
        ASSERT_TRUE(head) << path;
        auto flat = eng::flatIndexedMesh(*head);
        ASSERT_TRUE(flat) << path;
        EXPECT_EQ(flat->validate(), "") << path;
        EXPECT_EQ(flat->triangleCount(), head->triangleCount()) << path;
        // At most three fifths of the vertices may remain, written without division: a head of 100
        // vertices allows 60, as 60 * 5 = 100 * 3.
        EXPECT_LE(flat->vertexCount() * 5, head->vertexCount() * 3) << path << ": " << flat->vertexCount();
        for (std::size_t t = 0; t + 2 < head->indices.size(); t += 3) {
            const std::uint32_t* from = &head->indices[t];
            const std::uint32_t* to = &flat->indices[t];
            EXPECT_EQ(flat->normals[to[2]], head->normals[from[0]]) << path << ", triangle " << t / 3;
            // The same corners in the same turning order, possibly starting elsewhere.
            bool same = false;
            // r is the original corner at which the copy's triangle starts: with r = 1 it must
            // read from[1], from[2], from[0]. A mirrored order such as 0, 2, 1 matches no r, so a
            // face turned over fails.
            for (int r = 0; r < 3 && !same; ++r)
                same = flat->positions[to[0]] == head->positions[from[r]] &&
                       flat->positions[to[1]] == head->positions[from[(r + 1) % 3]] &&
                       flat->positions[to[2]] == head->positions[from[(r + 2) % 3]];
            EXPECT_TRUE(same) << path << ", triangle " << t / 3;
        }
    }
}

TEST(FlatMeshTest, WithoutUvsABoxSharesItsCornersBetweenFaces) {
    const Mesh& box = *Mesh::primitive(eng::PrimitiveKind::Box);
    // Passing false leaves the uvs out, so corners that differ only in uv no longer have to stay
    // apart.
    auto flat = eng::flatIndexedMesh(box, false);
    ASSERT_TRUE(flat);
    EXPECT_EQ(flat->validate(), "");
    EXPECT_TRUE(flat->uvs.empty());
    EXPECT_EQ(flat->triangleCount(), box.triangleCount());
    EXPECT_LE(flat->vertexCount(), 16u) << "8 corners and a few more to carry the six faces, not 24";
    // Each face's two triangles end on a corner with that face's normal.
    for (std::size_t t = 0; t + 2 < box.indices.size(); t += 3)
        EXPECT_EQ(flat->normals[flat->indices[t + 2]], box.normals[box.indices[t]]) << "triangle " << t / 3;
}

TEST(FlatMeshTest, SmoothOrAlreadySharedMeshesGetNoCopy) {
    EXPECT_FALSE(eng::flatIndexedMesh(*Mesh::primitive(eng::PrimitiveKind::Sphere))) << "smooth: corners differ in normal";
    EXPECT_FALSE(eng::flatIndexedMesh(*Mesh::primitive(eng::PrimitiveKind::Box))) << "a box's faces share nothing more";
    // One triangle whose third normal differs from the other two has no single face normal to
    // carry, so it is refused as the sphere is.
    Mesh mixed;
    mixed.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mixed.normals = {{0, 0, 1}, {0, 0, 1}, {0, 1, 0}};
    mixed.indices = {0, 1, 2};
    EXPECT_FALSE(eng::flatIndexedMesh(mixed));
}

}  // namespace
