/*
 * Checks that physics components can be made by type name and filled from JSON, that a bad field
 * is refused with an error naming it, and that copied objects take part in physics separately.
 * create() goes through a component registry and readJson(), and as<T>() then gives the typed view
 * for reading the values back. Those components belong to no object or world; only the test on
 * copies builds a world and steps it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/physics/PhysicsComponents.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/JsonFields.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using eng::RigidbodyConstraints;
using eng::Vec3;
using json = nlohmann::json;

namespace {

std::unique_ptr<eng::Component> create(const std::string& type, const json& fields) {
    // Filled anew on each call, so nothing is carried over between tests; the component lives on
    // after the registry is gone.
    eng::ComponentRegistry registry;
    eng::registerPhysicsComponents(registry);
    auto c = registry.create(type);
    // A null result is handed back for the caller to check before use. An error from readJson()
    // passes to the caller, and the component is freed on the way.
    if (c) c->readJson(fields);
    return c;
}

// Throws on a null pointer as well as on another type, so the test fails instead of going through
// a null. The reference lasts only as long as the unique_ptr keeps the component.
template <class T>
T& as(const std::unique_ptr<eng::Component>& c) {
    auto* t = dynamic_cast<T*>(c.get());
    if (!t) throw std::runtime_error("wrong type");
    return *t;
}

TEST(PhysicsComponentsTest, FilesNameTheTypesAndTheirFields) {
    auto box = create("BoxCollider", json::parse(R"({"isTrigger": true, "center": [0, 1, 0], "size": [2, 3, 4]})"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->typeName(), "BoxCollider");
    EXPECT_TRUE(as<eng::BoxCollider>(box).isTrigger());
    test::expectNear(as<eng::BoxCollider>(box).center(), {0, 1, 0});
    test::expectNear(as<eng::BoxCollider>(box).size(), {2, 3, 4});

    auto sphere = create("SphereCollider", json::parse(R"({"radius": 0.25})"));
    ASSERT_TRUE(sphere);
    EXPECT_FLOAT_EQ(as<eng::SphereCollider>(sphere).radius(), 0.25f);
    // Not among the fields, so it keeps its default.
    EXPECT_FALSE(as<eng::SphereCollider>(sphere).isTrigger());

    auto body = create("Rigidbody", json::parse(R"({"mass": 3, "isKinematic": true, "useGravity": false,
        "velocity": [0, 0, 7.5], "collisionDetection": "ContinuousSpeculative", "constraints": "FreezeRotation"})"));
    ASSERT_TRUE(body);
    auto& rb = as<eng::Rigidbody>(body);
    EXPECT_FLOAT_EQ(rb.mass(), 3);
    EXPECT_TRUE(rb.isKinematic());
    EXPECT_FALSE(rb.useGravity());
    test::expectNear(rb.velocity(), {0, 0, 7.5f});
    EXPECT_EQ(rb.collisionDetection(), eng::CollisionDetection::ContinuousSpeculative);
    EXPECT_EQ(rb.constraints(), RigidbodyConstraints::FreezeRotation);
}

TEST(PhysicsComponentsTest, ConstraintsReadAsANumberANameOrAList) {
    using C = RigidbodyConstraints;
    struct Case {
        const char* fields;
        RigidbodyConstraints expected;
    };
    // A number is taken as the bit mask itself, and 6 equals the Y and Z position bits together. A
    // list combines its names with OR, so an empty one gives None.
    const Case cases[] = {
        {R"({"constraints": ["FreezePositionX", "FreezeRotationY"]})", C::FreezePositionX | C::FreezeRotationY},
        {R"({"constraints": "FreezeAll"})", C::FreezeAll},
        {R"({"constraints": 6})", C::FreezePositionY | C::FreezePositionZ},
        {R"({"constraints": []})", C::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        auto body = create("Rigidbody", json::parse(c.fields));
        EXPECT_EQ(as<eng::Rigidbody>(body).constraints(), c.expected);
    }
}

TEST(PhysicsComponentsTest, MalformedFieldIsAnErrorNamingTheField) {
    struct Case {
        const char* type;
        const char* fields;
        // Includes the quotes, so the message must name the key itself and not just use the word.
        const char* named;
    };
    // Covers wrong types, unknown names and values out of range: a mass of 0, a negative size or
    // radius, a mask of 1000, and a vector with two numbers instead of three.
    const Case cases[] = {
        {"BoxCollider", R"({"size": [1, -1, 1]})", "\"size\""},
        {"BoxCollider", R"({"isTrigger": "yes"})", "\"isTrigger\""},
        {"SphereCollider", R"({"radius": "big"})", "\"radius\""},
        {"SphereCollider", R"({"radius": -1})", "\"radius\""},
        {"Rigidbody", R"({"mass": 0})", "\"mass\""},
        {"Rigidbody", R"({"constraints": ["FreezeSideways"]})", "\"constraints\""},
        {"Rigidbody", R"({"constraints": 1000})", "\"constraints\""},
        {"Rigidbody", R"({"collisionDetection": "Sometimes"})", "\"collisionDetection\""},
        {"Rigidbody", R"({"velocity": [1, 2]})", "\"velocity\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        try {
            // The result is dropped, as the call is expected to throw.
            create(c.type, json::parse(c.fields));
            ADD_FAILURE() << "no error";
        } catch (const eng::FieldError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}

TEST(PhysicsComponentsTest, CopiesTakePartOnTheirOwn) {
    eng::World world;
    // A template outside the world: a falling piece with a trigger child.
    eng::SceneObject piece("Piece");
    piece.addComponent<eng::Rigidbody>()->setMass(2);
    auto child = std::make_unique<eng::SceneObject>("Hit");
    test::addBox(child.get(), true, {1, 1, 1});
    piece.addChild(std::move(child));
    // A collider counts only once its object is in the world, so the template adds none.
    EXPECT_EQ(world.physics().colliderCount(), 0u);

    eng::SceneObject* a = world.instantiate(piece, {0, 5, 0}, eng::Quat(1, 0, 0, 0));
    // Copied from the live object, not from the template, so b must register a collider and a body
    // of its own instead of sharing those of a.
    eng::SceneObject* b = world.instantiate(*a, {3, 5, 0}, eng::Quat(1, 0, 0, 0));
    EXPECT_EQ(world.physics().colliderCount(), 2u);
    EXPECT_EQ(world.physics().bodyCount(), 2u);
    auto* bodyB = b->getComponent<eng::Rigidbody>();
    EXPECT_FLOAT_EQ(bodyB->mass(), 2);
    // The collider on the child has to find the body of its own parent, not the one it was copied
    // from.
    EXPECT_EQ(b->find("Hit")->getComponent<eng::Collider>()->attachedRigidbody(), bodyB);

    // Removing a must leave b's collider in place. The step that follows also lets gravity pull b
    // a little below its start at 5.
    world.destroy(a);
    world.step(0.02f);
    EXPECT_EQ(world.physics().colliderCount(), 1u);
    EXPECT_LT(b->position().y, 5.f);  // the copy still falls
}

}  // namespace
