/*
 * Tests materials on three levels: the property tables of a single material, the way renderers
 * share or copy materials, and materials read from JSON files. A renderer draws its shared
 * material until someone asks for its own, which is then a private copy. Files go through the
 * world's resources, which hand out one shared object per path. The file tests also check the log,
 * because bad syntax or a bad field fails the load, while an unknown shader or a missing texture
 * only warns.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderLoaders.h"
#include "engine/render/Texture.h"
#include "engine/resources/JsonFields.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "tests/engine/render/RenderTestAssets.h"

using eng::Color;
using eng::Material;
using eng::MeshRenderer;

namespace {
const Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1}, kGreen{0, 1, 0, 1};
}

TEST(MaterialTest, NamedPropertiesAndTheMainColour) {
    Material m("BouquetWrap", "Wrap");
    EXPECT_EQ(m.color(), Color::white());  // a new material draws white
    // The main colour exists as a property from the start, before anyone sets it.
    EXPECT_TRUE(m.hasProperty("_Color"));

    m.setColor("_AddColor1", kRed);
    m.setFloat("_NotColorPos1", -2.5f);
    m.setVector("_Wind", {1, 2, 3, 4});
    EXPECT_EQ(m.getColor("_AddColor1"), kRed);
    EXPECT_FLOAT_EQ(m.getFloat("_NotColorPos1"), -2.5f);
    EXPECT_EQ(m.getVector("_Wind"), eng::Vec4(1, 2, 3, 4));
    m.setFloat("_NotColorPos1", 3);  // overwrite, not a second entry
    EXPECT_FLOAT_EQ(m.getFloat("_NotColorPos1"), 3);
    // The colour and the vector set above are not part of this count; floats have a table of their
    // own.
    EXPECT_EQ(m.floats().size(), 1u);

    // Unset properties read as zero, like an unset shader uniform.
    EXPECT_FALSE(m.hasProperty("_AddColor2"));
    EXPECT_EQ(m.getColor("_AddColor2"), Color::clear());
    EXPECT_FLOAT_EQ(m.getFloat("_Missing"), 0);

    // The main colour is "_Color".
    m.setColor(kBlue);
    // The call without a name and the one with "_Color" use the same entry, so each sees what the
    // other wrote.
    EXPECT_EQ(m.getColor("_Color"), kBlue);
    m.setColor("_Color", kGreen);
    EXPECT_EQ(m.color(), kGreen);
}

TEST(MaterialTest, ShaderDecidesTheQueueUnlessTheMaterialSays) {
    struct Case {
        const char* shader;
        int queue;
        bool transparent;
    };
    // Transparency goes with the queue: the shaders at 3000 count as transparent, those at 1000
    // and 2000 do not.
    const Case cases[] = {{"Lit", 2000, false},         {"Unlit", 2000, false},       {"BouquetWrap", 2000, false},
                          {"Transparent", 3000, true},  {"UnlitTransparent", 3000, true}, {"Particle", 3000, true},
                          {"UI", 3000, true},           {"Sky", 1000, false}};
    for (const auto& c : cases) {
        Material m(c.shader);
        EXPECT_TRUE(Material::isKnownShader(c.shader));
        EXPECT_EQ(m.renderQueue(), c.queue) << c.shader;
        EXPECT_EQ(m.isTransparent(), c.transparent) << c.shader;
    }
    Material m("Lit");
    // An explicit queue overrides the shader's 2000 and also makes this Lit material count as
    // transparent.
    m.setRenderQueue(3100);
    EXPECT_TRUE(m.isTransparent());
    EXPECT_FALSE(Material::isKnownShader("Standard"));
}

TEST(MaterialTest, TextureOffsetAndScaleTransformUvs) {
    Material m("Unlit");
    m.mainTextureScale = {0, 8};
    m.mainTextureOffset = {0, 0.5f};
    // Scale is applied first, then the offset: u = 1 * 0 + 0 = 0 and v = 1 * 8 + 0.5 = 8.5. Offset
    // first would give v = 12.
    EXPECT_EQ(m.transformUv({1, 1}), eng::Vec2(0, 8.5f));
}

// Two renderers that start with the same red material, so a change through one can be checked for
// its effect on the other.
class MeshRendererMaterialTest : public ::testing::Test {
protected:
    MeshRendererMaterialTest() {
        shared = std::make_shared<Material>("Lit", "Flower_Red");
        shared->setColor(kRed);
        // A reference to the pointer, so that the assignment fills the array and not a loop
        // variable.
        for (auto*& r : renderers) {
            r = world.createObject("Flower")->addComponent<MeshRenderer>();
            r->setSharedMaterial(shared);
        }
    }
    eng::World world;
    std::shared_ptr<Material> shared;
    MeshRenderer* renderers[2] = {};
};

TEST_F(MeshRendererMaterialTest, OwnMaterialIsACopyThatChangesOneRendererAlone) {
    auto& [a, b] = renderers;
    EXPECT_FALSE(a->hasOwnMaterials());
    // Compares pointers: without an own copy, the renderer draws the shared object itself.
    EXPECT_EQ(a->drawnMaterials()[0], shared);

    // The first call makes the private copy, so even reading through material() changes the
    // renderer. The checks on b use drawnMaterials() to avoid that.
    Material* own = a->material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared.get());
    EXPECT_EQ(own->color(), kRed);  // starts as the shared one
    own->setColor(kBlue);
    EXPECT_EQ(a->drawnMaterials()[0]->color(), kBlue);
    EXPECT_EQ(b->drawnMaterials()[0]->color(), kRed);
    EXPECT_EQ(shared->color(), kRed);
    EXPECT_EQ(a->material(), own);  // made once
    EXPECT_EQ(a->sharedMaterial(), shared);

    // Changing the shared material reaches every renderer still drawing it, not the copy.
    shared->mainTextureOffset = {0.25f, 0};
    EXPECT_EQ(b->drawnMaterials()[0]->mainTextureOffset, eng::Vec2(0.25f, 0));
    // The copy was taken before the offset changed and keeps the old value.
    EXPECT_EQ(a->drawnMaterials()[0]->mainTextureOffset, eng::Vec2(0, 0));

    // Giving a renderer a shared material again drops its own copy.
    a->setSharedMaterial(shared);
    EXPECT_FALSE(a->hasOwnMaterials());
    EXPECT_EQ(a->drawnMaterials()[0], shared);
}

TEST_F(MeshRendererMaterialTest, CopiesOfARendererNeverShareItsOwnMaterials) {
    MeshRenderer* source = renderers[0];
    source->material()->setColor(kGreen);
    eng::SceneObject* copyObject = world.instantiate(source->object());
    auto* copy = copyObject->getComponent<MeshRenderer>();
    // Has to be checked before copy->material() is called, as that call would itself create an own
    // material and hide a missing one.
    ASSERT_TRUE(copy->hasOwnMaterials());
    EXPECT_EQ(copy->material()->color(), kGreen);
    // Equal colours but different objects; otherwise the blue set next would show up on the
    // source.
    EXPECT_NE(copy->material(), source->material());
    copy->material()->setColor(kBlue);
    EXPECT_EQ(source->material()->color(), kGreen);
    EXPECT_EQ(copy->sharedMaterial(), shared);  // the asset itself stays shared
}

TEST_F(MeshRendererMaterialTest, SetMaterialUsesTheGivenMaterialAsItIs) {
    auto blue = std::make_shared<Material>("Lit", "Flower_Blue");
    // Unlike material(), this makes no copy: the very object passed in is drawn, and the other
    // renderer keeps the shared one.
    renderers[0]->setMaterial(blue);
    EXPECT_EQ(renderers[0]->drawnMaterials()[0], blue);
    EXPECT_EQ(renderers[1]->drawnMaterials()[0], shared);
}

// Member order matters: the world is built over the asset folder, so the folder has to be declared
// first and is destroyed last. The loaders are registered in the constructor body, once all
// members exist.
class MaterialFileTest : public ::testing::Test {
protected:
    MaterialFileTest() { rendertest::useRenderLoaders(world); }
    rendertest::AssetFolder assets;
    eng::World world{rendertest::worldOver(assets)};
    eng::LogCapture log;
};

TEST_F(MaterialFileTest, ReadsEveryFieldAndItsTexture) {
    // One pixel wide and two high, red and blue with four bytes per pixel; the height of 2 is
    // checked below to prove that this file was loaded.
    assets.writePng("Textures/Stripes.png", 1, 2, {255, 0, 0, 255, 0, 0, 255, 255});
    const std::string file = assets.write("Materials/Wrap.json", R"({
        // comments are allowed
        "shader": "BouquetWrap", "color": [1, 0.5, 0, 1], "renderQueue": 2100, "texture": "Textures/Stripes",
        "textureOffset": [0, 0.5], "textureScale": [2, 3],
        "colors": {"_AddColor1": "#ff0000", "_AddColor2": [0, 0, 1]},
        "floats": {"_NotColorPos1": -50},
        "vectors": {"_Wind": [1, 0, 0, 0]}
    })");
    auto m = eng::loadMaterialFile(file, world.resources());
    ASSERT_NE(m, nullptr);
    // The name is the path below the asset root without its extension, the same form in which the
    // JSON names its texture.
    EXPECT_EQ(m->name(), "Materials/Wrap");
    EXPECT_EQ(m->shader(), "BouquetWrap");
    EXPECT_EQ(m->color(), Color(1, 0.5f, 0, 1));
    EXPECT_EQ(m->renderQueue(), 2100);
    EXPECT_EQ(m->mainTextureOffset, eng::Vec2(0, 0.5f));
    EXPECT_EQ(m->mainTextureScale, eng::Vec2(2, 3));
    EXPECT_EQ(m->getColor("_AddColor1"), kRed);
    EXPECT_EQ(m->getColor("_AddColor2"), kBlue);
    EXPECT_FLOAT_EQ(m->getFloat("_NotColorPos1"), -50);
    EXPECT_EQ(m->getVector("_Wind"), eng::Vec4(1, 0, 0, 0));
    ASSERT_NE(m->mainTexture, nullptr);
    EXPECT_EQ(m->mainTexture, world.resources().load<eng::Texture>("Textures/Stripes"));  // one shared texture
    EXPECT_EQ(m->mainTexture->height(), 2);
    // No line at all may be logged, warnings included. The message after << is evaluated only on
    // failure, so front() is not called on an empty list.
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

TEST_F(MaterialFileTest, AMalformedFileIsLoggedWithItsPathAndThePlace) {
    struct Case {
        const char* name;
        const char* content;
        const char* place;  // what the log line must also say
    };
    const Case cases[] = {
        {"Syntax", "{\n  \"shader\": \"Lit\",\n  \"color\": [1, 0, 0,\n}", "line 4"},
        {"NotAnObject", "[1, 2, 3]", "expected an object"},
        {"BadColor", R"({"shader": "Lit", "color": "red"})", "\"color\""},
        {"BadFloat", R"({"floats": {"_Glossiness": "shiny"}})", "_Glossiness"},
        {"BadTable", R"({"colors": [1, 0, 0]})", "\"colors\""},
        {"BadScale", R"({"textureScale": [1]})", "\"textureScale\""},
    };
    for (const auto& c : cases) {
        // The capture is shared by all cases; without clearing it, the count of one error would
        // fail from the second case on.
        log.clear();
        const std::string file = assets.write(std::string("Materials/") + c.name + ".json", c.content);
        EXPECT_EQ(eng::loadMaterialFile(file, world.resources()), nullptr) << c.name;
        ASSERT_EQ(log.texts(eng::LogLevel::Error).size(), 1u) << c.name;
        const std::string line = log.texts(eng::LogLevel::Error)[0];
        EXPECT_NE(line.find(file), std::string::npos) << line;
        EXPECT_NE(line.find(c.place), std::string::npos) << line;
    }
}

TEST_F(MaterialFileTest, UnknownShaderAndMissingTextureAreWarningsNotFailures) {
    const std::string file =
        assets.write("Materials/Odd.json", R"({"shader": "Standard", "texture": "Textures/Nowhere"})");
    auto m = eng::loadMaterialFile(file, world.resources());
    // The material is still usable, just without a texture, and both problems are named in the
    // log.
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->mainTexture, nullptr);
    EXPECT_TRUE(log.contains("unknown shader \"Standard\""));
    EXPECT_TRUE(log.contains("Textures/Nowhere"));
}

TEST_F(MaterialFileTest, ResourcesLoadOneSharedWritableMaterialPerPath) {
    assets.write("Materials/Flower_Red.json", R"({"shader": "Lit", "color": [1, 0, 0, 1]})");
    auto a = Material::loadShared(world.resources(), "Materials/Flower_Red");
    auto b = Material::loadShared(world.resources(), "Materials/Flower_Red");
    ASSERT_NE(a, nullptr);
    // The same pointer, not two equal materials.
    EXPECT_EQ(a, b);
    // Since the cached object itself is changed, later loads of this path see the new offset.
    a->mainTextureOffset = {0.5f, 0};  // a scrolling texture on a shared material
    EXPECT_EQ(world.resources().load<Material>("Materials/Flower_Red")->mainTextureOffset, eng::Vec2(0.5f, 0));
    // A path with no file gives null, which callers have to expect.
    EXPECT_EQ(Material::loadShared(world.resources(), "Materials/None"), nullptr);
}

TEST_F(MaterialFileTest, RendererFieldsLoadMeshMaterialsAndAnOwnColour) {
    assets.write("Materials/Flower_Red.json", R"({"shader": "Lit", "color": [1, 0, 0, 1]})");
    auto* r = world.createObject("Flower")->addComponent<MeshRenderer>();
    // The colour field must not tint the shared asset. It goes to an own copy, so the shared
    // material stays red while the drawn one is blue.
    r->readJson(nlohmann::json::parse(
        R"({"mesh": "Primitive/Sphere", "materials": ["Materials/Flower_Red", "Materials/Gone"], "color": "#0000ff"})"));
    EXPECT_EQ(r->mesh(), eng::Mesh::primitive(eng::PrimitiveKind::Sphere));
    ASSERT_EQ(r->sharedMaterials().size(), 1u);  // the missing one is left out, with a warning
    EXPECT_TRUE(log.contains("Materials/Gone"));
    EXPECT_EQ(r->sharedMaterial()->color(), kRed);
    ASSERT_TRUE(r->hasOwnMaterials());
    EXPECT_EQ(r->drawnMaterials()[0]->color(), kBlue);

    // A single path in place of a list is an error and is not taken as a list of one.
    EXPECT_THROW(r->readJson(nlohmann::json::parse(R"({"materials": "Materials/Flower_Red"})")), eng::FieldError);
}
