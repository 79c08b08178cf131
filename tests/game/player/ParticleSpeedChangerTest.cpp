/*
 * Checks that one speed setting reaches the particle effects of an object and its active children.
 * The first world step lets the changer gather its effects, and SetSpeed then writes to those.
 * Hidden is switched off before that step, so its effect is not gathered and keeps its speed of 1.
 */
#include <gtest/gtest.h>

#include "engine/particles/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/player/ParticleSpeedChanger.h"

using Game::ParticleSpeedChanger;

TEST(ParticleSpeedChangerTest, TunesTheEffectsOfItsObjectAndActiveChildrenWhenChanged) {
    eng::World world;
    eng::SceneObject* root = world.createObject("Effect");
    auto* own = root->addComponent<eng::ParticleEffect>();
    auto* child = world.createObject("Child", root)->addComponent<eng::ParticleEffect>();
    eng::SceneObject* hidden = world.createObject("Hidden", root);
    auto* off = hidden->addComponent<eng::ParticleEffect>();
    hidden->setActive(false);
    auto* changer = root->addComponent<ParticleSpeedChanger>();

    world.step();
    EXPECT_EQ(changer->GetParticleSystems().size(), 2u);
    EXPECT_FLOAT_EQ(own->simulationSpeed, 1) << "starting changes nothing";

    changer->SetSpeed(2.5f);
    EXPECT_FLOAT_EQ(changer->GetSpeed(), 2.5f);
    EXPECT_FLOAT_EQ(own->simulationSpeed, 2.5f);
    EXPECT_FLOAT_EQ(child->simulationSpeed, 2.5f);
    EXPECT_FLOAT_EQ(off->simulationSpeed, 1);

    // The effect goes after it was gathered, so the changer must cope with an entry whose object
    // no longer exists. From here child must not be read.
    world.destroy(child->owner());
    world.step();
    changer->SetSpeed(0.5f);  // a removed effect is skipped
    EXPECT_FLOAT_EQ(own->simulationSpeed, 0.5f);
}
