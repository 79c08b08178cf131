/*
 * Checks how JSON files become object templates: detached trees that are cached by path and copied
 * into a world on demand. A file may build on another template through a reference, which gives it
 * a copy to override and extend. Errors are as local as possible: a bad field, component or child
 * is left out with a message naming the file and the place in it, while a file that cannot be
 * parsed, or whose root cannot be built, yields null. Nesting depth and reference cycles are
 * bounded in the same way.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TemplateReader.h"
#include "tests/engine/resources/ResourceTestSupport.h"
#include "tests/engine/support/VecExpect.h"

using eng::SceneObject;
using eng::Vec3;
using test::Probe;
using V = std::vector<std::string>;

using test::expectNear;

class TemplateLoaderTest : public ::testing::Test {
protected:
    // Without the registration the reader would treat "TestProbe" as an unknown component type and
    // skip it, leaving the label checks empty. The journal is static, so entries from earlier
    // tests must go.
    void SetUp() override {
        test::registerProbe();
        test::probeJournal().clear();
    }
    eng::World world{test::fixtureWorld()};
    eng::Resources& resources = world.resources();
    eng::LogCapture log;
};

TEST_F(TemplateLoaderTest, ReadsObjectFieldsComponentsAndChildren) {
    const SceneObject* t = resources.loadTemplate("Prefab/Flower/SetFlower_001");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(log.lines().empty());  // "_note" is a note, not an unknown key

    EXPECT_EQ(t->name(), "SetFlower_001");
    EXPECT_EQ(t->tag(), "Flower");
    EXPECT_EQ(t->layer(), 3);
    EXPECT_TRUE(t->activeSelf());
    expectNear(t->localPosition(), {1, 2, 3});
    expectNear(t->localEuler(), {0, 90, 0});
    expectNear(t->localScale(), {2, 2, 2});

    Probe* probe = t->getComponent<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_FALSE(probe->enabled());
    EXPECT_FLOAT_EQ(probe->speed, 2.5f);
    EXPECT_EQ(probe->label, "flower");
    EXPECT_FLOAT_EQ(probe->tint.r, 1.f);
    // The alpha is stored as a fraction of 255, so 128 becomes about 0.502.
    EXPECT_FLOAT_EQ(probe->tint.a, 128 / 255.f);

    EXPECT_EQ(test::childNames(*t), V{"model"});
    const SceneObject* model = t->find("model");
    EXPECT_EQ(test::childNames(*model), (V{"a", "b"}));
    EXPECT_TRUE(model->find("a")->activeSelf());
    EXPECT_FALSE(model->find("b")->activeSelf());
    EXPECT_EQ(model->find("b")->parent(), model);

    // Kept detached: in no world, never created.
    EXPECT_EQ(t->world(), nullptr);
    // activeSelf is true above, yet the object is not active in a hierarchy, because it belongs to
    // no world. This keeps behaviours in a template from being created.
    EXPECT_FALSE(t->activeInHierarchy());
    EXPECT_FALSE(probe->isCreated());
    // The same pointer comes back, so all callers share one template; that is why it is handed out
    // as const.
    EXPECT_EQ(resources.loadTemplate("Prefab/Flower/SetFlower_001"), t);
}

TEST_F(TemplateLoaderTest, CopiesEnterTheWorldAndTheTemplateStaysUntouched) {
    const SceneObject* t = resources.loadTemplate("Prefab/Flower/SetFlower_001");
    ASSERT_NE(t, nullptr);
    // Two copies, so that changing one can be checked against both the other copy and the
    // template.
    SceneObject* a = world.instantiate(*t);
    SceneObject* b = world.instantiate(*t);
    a->getComponent<Probe>()->speed = 9;
    a->find("model/a")->setName("renamed");

    EXPECT_FLOAT_EQ(b->getComponent<Probe>()->speed, 2.5f);
    EXPECT_FLOAT_EQ(t->getComponent<Probe>()->speed, 2.5f);
    // The child was renamed in copy `a`; finding it here under its old name shows that children
    // are copied too, not shared.
    EXPECT_NE(t->find("model/a"), nullptr);
    EXPECT_TRUE(a->activeInHierarchy());
    // The inactive flag set in the file carries over to the copy.
    EXPECT_FALSE(a->find("model/b")->activeInHierarchy());
    // Creation happens inside instantiate, before any step, hence frame 0. Two copies give two
    // entries, and the template itself adds none.
    EXPECT_EQ(test::probeJournal(), (V{"flower:create@0", "flower:create@0"}));
    EXPECT_FALSE(t->getComponent<Probe>()->isCreated());
}

TEST_F(TemplateLoaderTest, TemplateReferenceOverridesTheCopyAndAddsToIt) {
    const SceneObject* d = resources.loadTemplate("Prefab/Derived");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->name(), "Derived");
    EXPECT_EQ(d->tag(), "Base");  // not given: the copy's own
    EXPECT_EQ(d->layer(), 2);
    expectNear(d->localPosition(), {0, 0, 5});
    expectNear(d->localScale(), {3, 3, 3});
    // Components and children are appended to those of the copy, not swapped for them: the
    // referenced ones come first, then the file's own.
    EXPECT_EQ(test::probeLabels(*d), (V{"base", "derived"}));
    EXPECT_EQ(test::childNames(*d), (V{"BaseChild", "Extra"}));

    // The referenced template is cached on its own and not changed by the copy's overrides.
    const SceneObject* base = resources.loadTemplate("Prefab/Base");
    // Loaded after Derived on purpose: if the overrides had been written into the cached Base, its
    // position would now be {0, 0, 5} instead of {1, 2, 3}.
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->name(), "Base");
    expectNear(base->localPosition(), {1, 2, 3});
    EXPECT_EQ(test::probeLabels(*base), V{"base"});
    EXPECT_EQ(test::childNames(*base), V{"BaseChild"});
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TemplateLoaderTest, NestedReferencesBuildTheWholeTree) {
    const SceneObject* n = resources.loadTemplate("Prefab/Nested");
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(test::childNames(*n), (V{"Inner", "Base"}));

    const SceneObject* inner = n->find("Inner");
    EXPECT_FALSE(inner->activeSelf());
    EXPECT_EQ(inner->tag(), "Inner");
    expectNear(inner->localPosition(), {0, 0, 5});  // Derived's override of Base
    EXPECT_EQ(test::probeLabels(*inner), (V{"base", "derived"}));
    EXPECT_EQ(test::childNames(*inner), (V{"BaseChild", "Extra"}));
    EXPECT_EQ(inner->parent(), n);
    // The nested object is a copy of its own. The cached Derived stays a separate root, so it can
    // be used elsewhere without gaining a parent here.
    EXPECT_NE(inner, resources.loadTemplate("Prefab/Derived"));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(TemplateLoaderTest, SyntaxErrorNamesFileAndLineAndTheTemplateIsAbsent) {
    // Three attempts but a single error below: the failed parse is remembered, so the file is not
    // reported again.
    for (int attempt = 0; attempt < 3; ++attempt) EXPECT_EQ(resources.loadTemplate("Prefab/Broken"), nullptr);
    auto errors = log.texts(eng::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);  // cached as absent
    EXPECT_NE(errors[0].find("Prefab/Broken.json: line 5, column "), std::string::npos) << errors[0];
}

TEST_F(TemplateLoaderTest, BrokenDocumentsLeaveTheTemplateAbsent) {
    test::TempAssets assets;
    eng::World own(assets.world());
    struct Case {
        const char* name;
        const char* text;
        const char* message;
    };
    // Syntax errors are placed by line and column. A document that parses but has the wrong shape
    // is placed by a path inside it, where "/" is the root. With no usable root there is nothing
    // to keep, so all of these give null.
    const Case cases[] = {
        {"Empty", "", "Empty.json: line 1, column 1"},
        {"Unterminated", "{\"name\": \"x\",\n \"children\": [", "Unterminated.json: line 2"},
        {"Array", "[{\"name\": \"x\"}]", "Array.json: /: expected an object"},
        {"BadReference", "{\"template\": 5}", "BadReference.json: /: field \"template\""},
        {"MissingRoot", "{\"template\": \"Prefab/Nope\"}", "MissingRoot.json: /: template \"Prefab/Nope\""},
    };
    for (const auto& c : cases) assets.write(std::string("Prefab/") + c.name + ".json", c.text);
    // Each case has a file name of its own, so an absence cached for one cannot hide the message
    // of the next.
    for (const auto& c : cases) {
        log.clear();
        EXPECT_EQ(own.resources().loadTemplate(std::string("Prefab/") + c.name), nullptr) << c.name;
        EXPECT_TRUE(log.contains(c.message)) << c.name << ": " << (log.lines().empty() ? "" : log.lines()[0].text);
    }
}

TEST_F(TemplateLoaderTest, NumbersNoFieldCanHoldAreReportedWithTheirPlace) {
    // Beyond double range (found by fuzzing): the whole file is unreadable, and says where.
    EXPECT_EQ(resources.loadTemplate("Prefab/NumberOverflow"), nullptr);
    EXPECT_TRUE(log.contains("Prefab/NumberOverflow.json: line 1, column 1: number 0.4E41115 is too large"))
        << log.lines().at(0).text;

    // 1e20 into the int "fontSize" was undefined behaviour: now the component is skipped with
    // the field named, and the rest of the object loads.
    log.clear();
    const SceneObject* t = resources.loadTemplate("Prefab/FontSize1e20");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name(), "T");
    // The whole component is dropped, not just the field, so no Text with a default font size
    // appears in its place.
    EXPECT_TRUE(t->components().empty());
    EXPECT_TRUE(log.contains("Prefab/FontSize1e20.json: /components/0: Text: field \"fontSize\": 1e+20 is outside the "
                             "range of a whole number field"))
        << log.lines().at(0).text;
}

TEST_F(TemplateLoaderTest, DeepNestingIsCutWithAMessageInsteadOfOverflowingTheStack) {
    test::TempAssets assets;
    eng::World own(assets.world());
    // Wraps a leaf in the given number of objects, L1 outermost: nested(2) is L1 > L2 > Leaf,
    // three objects deep. Each wrapper adds two JSON levels, its object and its "children" array.
    auto nested = [](int levels) {
        std::string text;
        for (int i = 0; i < levels; ++i) text += "{\"name\": \"L" + std::to_string(i + 1) + "\", \"children\": [";
        text += "{\"name\": \"Leaf\"}";
        for (int i = 0; i < levels; ++i) text += "]}";
        return text;
    };
    assets.write("Prefab/Deep.json", nested(100000));  // used to overflow the stack
    // 100 wrappers and the leaf make 201 JSON levels, below the parser's 256, but 101 objects,
    // above the 64 allowed.
    assets.write("Prefab/Tall.json", nested(100));     // within the JSON limit, past the object limit
    // The leaf counts as a level too, so one wrapper fewer than the limit makes a tree of exactly
    // the greatest depth.
    assets.write("Prefab/Fits.json", nested(eng::TemplateReader::kMaxDepth - 1));

    EXPECT_EQ(own.resources().loadTemplate("Prefab/Deep"), nullptr);
    EXPECT_TRUE(log.contains("Prefab/Deep.json: line 1, column "));
    EXPECT_TRUE(log.contains("nest deeper than 256 levels; the file is not read"));

    log.clear();
    const SceneObject* tall = own.resources().loadTemplate("Prefab/Tall");
    ASSERT_NE(tall, nullptr);
    // Follows the first child down to the end, counting the root as 1, and passes the depth back
    // through the reference.
    auto deepest = [](const SceneObject* o, int& depth) {
        for (depth = 1; !o->children().empty(); o = o->children().front().get()) ++depth;
        return o;
    };
    int depth = 0;
    // The tree is cut after 64 objects. L65 and all below it, the leaf included, are missing,
    // while the part above stays usable.
    EXPECT_EQ(deepest(tall, depth)->name(), "L64");
    EXPECT_EQ(depth, eng::TemplateReader::kMaxDepth);
    // One message for the cut as a whole, not one for each of the 37 objects left out.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].text.find("Prefab/Tall.json: /children/0"), std::string::npos);
    EXPECT_NE(log.lines()[0].text.find(": objects nest deeper than 64 levels here; these children are left out"),
              std::string::npos);

    log.clear();
    const SceneObject* fits = own.resources().loadTemplate("Prefab/Fits");
    ASSERT_NE(fits, nullptr);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(deepest(fits, depth)->name(), "Leaf");
    EXPECT_EQ(depth, eng::TemplateReader::kMaxDepth);
}

TEST_F(TemplateLoaderTest, BadComponentsAndFieldsAreSkippedWithTheirPlace) {
    const SceneObject* gate = resources.loadTemplate("Prefab/Gate");
    ASSERT_NE(gate, nullptr);
    // The fourth entry is not an object and is left out; its three siblings keep their order.
    EXPECT_EQ(test::childNames(*gate), (V{"Left", "Arch", "Right"}));
    EXPECT_EQ(test::probeLabels(*gate->find("Left")), V{"left"});
    // The components at places 1 to 4 are faulty in different ways, and the good ones around them
    // still load. The one with the bad "enabled" is dropped whole, as its label does not appear.
    EXPECT_EQ(test::probeLabels(*gate->find("Right")), (V{"right-before", "right-after"}));
    expectNear(gate->find("Arch")->localPosition(), {0, 0, 0});  // the malformed field keeps its default

    const char* expected[] = {
        "Gate.json: /children/0: unknown key \"postion\" ignored",
        "Gate.json: /children/1: field \"position\": expected an array of 3 numbers",
        "Gate.json: /children/2/components/1: unknown component type \"Foo\"",
        "Gate.json: /children/2/components/2: TestProbe: field \"speed\": expected a number",
        "Gate.json: /children/2/components/3: TestProbe: field \"enabled\"",
        "Gate.json: /children/2/components/4: component without a \"type\"",
        "Gate.json: /children/3: expected an object",
    };
    for (const char* fragment : expected) EXPECT_EQ(log.count(fragment), 1) << fragment;
    // With each fragment found once and the totals equal, there is no message beyond the expected
    // seven.
    EXPECT_EQ(log.lines().size(), std::size(expected));
}

TEST_F(TemplateLoaderTest, MissingReferenceLeavesOnlyThatObjectOut) {
    const SceneObject* m = resources.loadTemplate("Prefab/MissingRef");
    ASSERT_NE(m, nullptr);
    // A failed reference in a child costs that child alone. At the root, as in the MissingRoot
    // case above, it costs the whole template.
    EXPECT_EQ(test::childNames(*m), V{"Kept"});
    // Two messages for one fault: this one says where the reference stands, the next one which
    // file was not found.
    EXPECT_TRUE(log.contains("MissingRef.json: /children/0: template \"Prefab/Nope\" is missing or broken"));
    EXPECT_TRUE(log.contains("template \"Prefab/Nope\" not found"));
}

TEST_F(TemplateLoaderTest, ReferenceCyclesAreCutAndReported) {
    const SceneObject* a = resources.loadTemplate("Prefab/CycleA");
    ASSERT_NE(a, nullptr);
    // The cycle is cut at the innermost link, so A keeps both of its children and B keeps what
    // does not lead back to A.
    EXPECT_EQ(test::childNames(*a), (V{"ToB", "AfterB"}));
    EXPECT_EQ(test::childNames(*a->find("ToB")), V{"BChild"});  // B's reference back to A is cut
    EXPECT_TRUE(log.contains("CycleB.json: /children/0: template reference cycle Prefab/CycleA -> Prefab/CycleB -> Prefab/CycleA"));

    // Here the reference to itself is at the root, so cutting it leaves no object to return.
    EXPECT_EQ(resources.loadTemplate("Prefab/SelfRef"), nullptr);
    EXPECT_TRUE(log.contains("SelfRef.json: /: template reference cycle Prefab/SelfRef -> Prefab/SelfRef"));
}
