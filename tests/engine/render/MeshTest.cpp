/*
 * Checks the built-in shapes, the reading of meshes from JSON and the world bounds a mesh renderer
 * reports. One table of expected bounds and outward directions drives the primitive tests, so a
 * row added there puts a shape through the bounds, winding and path checks alike. The JSON test
 * covers both a mesh that loads and malformed ones that must throw with a telling message. The
 * last test needs a world, because the bounds depend on the parent's transform as well as the
 * object's own.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "tests/engine/support/VecExpect.h"

using eng::Mesh;
using eng::PrimitiveKind;
using eng::Vec3;

namespace {

using test::expectNear;

// Where the outward normal of a surface point should point away from: the centre for convex
// solids, the tube's centre circle for the torus, nothing for the flat ones.
enum class Outward { FromCentre, FromTubeCircle, Up, TowardsMinusZ };

struct PrimitiveCase {
    PrimitiveKind kind;
    Vec3 min, max;
    Outward outward;
};

// The numbers are part of the contract: the torus reaches 0.5 because its tube circle of radius
// 0.35 carries a tube of radius 0.15.
const PrimitiveCase kPrimitives[] = {
    {PrimitiveKind::Box, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, Outward::FromCentre},
    {PrimitiveKind::Sphere, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, Outward::FromCentre},
    {PrimitiveKind::Cylinder, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, Outward::FromCentre},
    {PrimitiveKind::Capsule, {-0.5f, -1, -0.5f}, {0.5f, 1, 0.5f}, Outward::FromCentre},
    {PrimitiveKind::Cone, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, Outward::FromCentre},
    {PrimitiveKind::Plane, {-5, 0, -5}, {5, 0, 5}, Outward::Up},
    {PrimitiveKind::Quad, {-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, Outward::TowardsMinusZ},
    {PrimitiveKind::Torus, {-0.5f, -0.15f, -0.5f}, {0.5f, 0.15f, 0.5f}, Outward::FromTubeCircle},
};

// Gives a direction to compare normals with. Callers look only at the sign of a dot product, so
// the length does not matter.
Vec3 awayFrom(Outward o, const Vec3& p) {
    switch (o) {
        case Outward::FromCentre: return p;
        case Outward::FromTubeCircle: {
            Vec3 flat(p.x, 0, p.z);
            // Subtracting the nearest point of the tube's centre circle leaves the way out of the
            // tube. At (0.5, 0, 0) that is (0.15, 0, 0); on the inner rim at (0.2, 0, 0) it is
            // (-0.15, 0, 0), towards the hole. A point on the y axis would have no direction to
            // normalize, but the hole keeps the surface off it.
            return p - glm::normalize(flat) * 0.35f;
        }
        case Outward::Up: return {0, 1, 0};
        case Outward::TowardsMinusZ: return {0, 0, -1};
    }
    return p;
}

}  // namespace

TEST(MeshTest, PrimitivesHaveTheirDocumentedBoundsAndValidData) {
    for (const auto& c : kPrimitives) {
        auto mesh = Mesh::primitive(c.kind);
        const std::string name = Mesh::primitiveName(c.kind);
        ASSERT_NE(mesh, nullptr) << name;
        // validate() describes the first thing wrong as text, so an empty string is a pass.
        EXPECT_EQ(mesh->validate(), "") << name;
        expectNear(mesh->bounds.min(), c.min, 1e-4f, name + " min");
        expectNear(mesh->bounds.max(), c.max, 1e-4f, name + " max");
        EXPECT_GT(mesh->triangleCount(), 0u) << name;
        // Normals, uvs and colours run parallel to the positions: one index picks an entry from
        // each.
        EXPECT_EQ(mesh->normals.size(), mesh->positions.size()) << name;
        EXPECT_EQ(mesh->uvs.size(), mesh->positions.size()) << name;
        EXPECT_EQ(mesh->colors.size(), mesh->positions.size()) << name;
        for (const auto& uv : mesh->uvs) {
            EXPECT_GE(uv.x, 0) << name;
            EXPECT_LE(uv.y, 1) << name;
        }
    }
}

TEST(MeshTest, PrimitiveTrianglesFaceOutwardAndWindClockwiseFromOutside) {
    for (const auto& c : kPrimitives) {
        auto mesh = Mesh::primitive(c.kind);
        const std::string name = Mesh::primitiveName(c.kind);
        const auto& p = mesh->positions;
        const auto& n = mesh->normals;
        // Faults are counted and reported once per shape, rather than once for each triangle of a
        // finely divided one.
        int bad = 0;
        for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
            std::uint32_t a = mesh->indices[i], b = mesh->indices[i + 1], d = mesh->indices[i + 2];
            Vec3 face = glm::cross(p[b] - p[a], p[d] - p[a]);
            Vec3 centre = (p[a] + p[b] + p[d]) / 3.f;
            // Left-handed clockwise winding: cross(b - a, c - a) is the outward side.
            if (glm::dot(face, n[a] + n[b] + n[d]) <= 0) ++bad;
            // The stored normals could be flipped together with the winding and still agree, so
            // the face is also held against the shape's geometry.
            if (glm::dot(face, awayFrom(c.outward, centre)) <= 0) ++bad;
        }
        for (std::size_t i = 0; i < n.size(); ++i) {
            EXPECT_NEAR(glm::length(n[i]), 1, 1e-4f) << name;
            // Flat face normals pass too: at the box corner (0.5, 0.5, 0.5) the normal (1, 0, 0)
            // gives 0.5, which is above zero.
            if (glm::dot(n[i], awayFrom(c.outward, p[i])) <= 0) ++bad;
        }
        EXPECT_EQ(bad, 0) << name;
    }
}

TEST(MeshTest, PrimitivesAreSharedAndReachableByPath) {
    // This compares pointers, so both calls must return the same mesh and not two equal ones.
    EXPECT_EQ(Mesh::primitive(PrimitiveKind::Torus), Mesh::primitive(PrimitiveKind::Torus));
    // Primitive paths are answered without any resources, which is why a null pointer will do
    // here.
    for (const auto& c : kPrimitives)
        EXPECT_EQ(Mesh::byPath(nullptr, std::string("Primitive/") + Mesh::primitiveName(c.kind)), Mesh::primitive(c.kind));
    eng::LogCapture log;
    EXPECT_EQ(Mesh::byPath(nullptr, "Primitive/Teapot"), nullptr);
    EXPECT_TRUE(log.contains("Primitive/Teapot"));
}

TEST(MeshTest, MeshFilesAreCheckedBeforeUse) {
    // The file gives no normals, so they come from the winding: cross((0, 1, 0), (1, 0, 0)) is (0,
    // 0, -1).
    auto ok = Mesh::fromJson(nlohmann::json::parse(
                                 R"({"positions": [0, 0, 0,  0, 1, 0,  1, 0, 0], "indices": [0, 1, 2]})"),
                             "Models/Tri");
    ASSERT_NE(ok, nullptr);
    expectNear(ok->normals[0], {0, 0, -1}, 1e-5f, "computed normal faces the clockwise side");
    expectNear(ok->bounds.max(), {1, 1, 0}, 1e-6f, "bounds");

    // The second field is a fragment the error text must contain, so that each case fails for its
    // own reason and not for another.
    struct Bad {
        const char* json;
        const char* why;
    };
    const Bad bad[] = {
        {R"({"positions": [0, 0, 0, 1, 1, 1], "indices": [0, 1, 2]})", "entry 2 is 2"},
        {R"({"positions": [0, 0, 0, 1], "indices": []})", "multiple of 3"},
        {R"({"positions": [0, 0, 0, 1, 1, 1, 2, 2, 2], "indices": [0, 1]})", "indices"},
        {R"({"positions": [0, 0, 0], "uvs": [0, 0, 1, 1], "indices": []})", "uvs"},
        {R"({"positions": [0, 0, 0], "indices": [-1]})", "indices"},
        {R"({"positions": "none"})", "positions"},
    };
    for (const auto& b : bad) {
        try {
            Mesh::fromJson(nlohmann::json::parse(b.json), "Models/Bad");
            // Reached only if the bad mesh was accepted. An exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << b.json;
        } catch (const eng::FieldError& e) {
            EXPECT_NE(std::string(e.what()).find(b.why), std::string::npos) << e.what();
        }
    }
}

TEST(MeshTest, RendererBoundsFollowTheObjectIntoTheWorld) {
    eng::World world;
    auto* parent = world.createObject("Parent");
    parent->setPosition({10, 0, 0});
    parent->setLocalScale({2, 2, 2});
    auto* object = world.createObject("Box", parent);
    object->setLocalEuler({0, 45, 0});
    auto* r = object->addComponent<eng::MeshRenderer>();
    r->setMesh(Mesh::primitive(PrimitiveKind::Box));
    // The child has no local position of its own, so its centre is the parent's. Extents are half
    // sizes: 0.5 scaled by 2 gives the 1 expected in y.
    eng::Bounds b = r->worldBounds();
    expectNear(b.center, {10, 0, 0}, 1e-4f, "centre");
    // A unit box scaled 2 and turned 45 degrees about y: sqrt(2) across in x and z.
    expectNear(b.extents, {std::sqrt(2.f), 1, std::sqrt(2.f)}, 1e-4f, "extents");
    EXPECT_EQ(r->layer(), 0);
    object->setLayer(8);
    // The renderer reports its object's present layer, so a change made after the component was
    // added must show.
    EXPECT_EQ(r->layer(), 8);
}
