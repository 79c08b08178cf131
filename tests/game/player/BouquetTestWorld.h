#pragma once
// A headless main game just big enough for the two bouquets, on the shipped assets: the scene
// "MainGame" with "Root/SetRoot" and "BGRoot/BGCamera", a registered game flow operator that
// never runs (its object stays inactive) with its object operator and stage builder, so that
// the flower materials and colours come the way the game hands them out. A stage of one
// recipe is put into the stage list and built by the builder's resource load, which also
// makes the start bouquet; the carried bouquet is a copy of the template as the runner holds
// it.
#include <string>
#include <vector>

#include "app/AppCommon.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/BuiltAssetsDir.h"
#include "engine/resources/Resources.h"
#include "engine/scene/World.h"
#include "game/GameRegistration.h"
#include "game/data/GD_StageList.h"
#include "game/flow/GmObjOpe.h"
#include "game/flow/GmOperator.h"
#include "game/flow/MainGameTest.h"
#include "game/flow/MainGameTestStaticInfo.h"
#include "game/player/GmBouquetCtrl2.h"
#include "game/player/GmBouquetModelCtrl.h"
#include "game/stage/GmObjCreate.h"

namespace bouquettest {

// Flower kind 0..3 with a share in tenths, in the colour group the sheet parser gives it.
inline Game::FlowerData Kind(int kind, float ratio) {
    using C = Game::FlowerColor;
    static constexpr C groups[] = {C::Red, C::Blue, C::Orange, C::Purpule};
    return Game::FlowerData(Game::FlowerId(kind), ratio, groups[kind]);
}

struct BouquetWorld {
    explicit BouquetWorld(std::string assetsDir = eng::builtAssetsDir()) : world(options(std::move(assetsDir))) {
        Game::SetupWorld(world);
        eng::Scene& scene = world.createScene("MainGame");
        world.setActiveScene(&scene);
        root = world.createObject("Root");
        setRoot = world.createObject("SetRoot", root);
        eng::SceneObject* bgRoot = world.createObject("BGRoot");
        bgCamera = world.createObject("BGCamera", bgRoot);
        bgCamera->addComponent<eng::Camera>();
        bgCamera->setPosition(eng::Vec3(0, 0, -10));

        eng::SceneObject* flow = world.createObject("AppCanvas");
        flow->setActive(false);  // the operator is only asked, never run
        script = flow->addComponent<Game::MainGameTest>();
        script->m_Root = root;
        ope = flow->addComponent<Game::GmOperator>();
        ope->m_SceneScript = script;
        Game::MainGameTestStaticInfo::SetOperator(ope);
        objOpe = world.createObject("ObjOpe")->addComponent<Game::GmObjOpe>();
        objOpe->SetInfo(ope);
        ope->m_ObjOperator = objOpe;
        builder = objOpe->GetCreateMethod();
    }
    ~BouquetWorld() {
        AppCommon::m_StageNo = 0;
        Game::GD_StageList::Release();
    }
    static eng::WorldOptions options(std::string assetsDir) {
        eng::WorldOptions o;
        o.assetsDir = std::move(assetsDir);
        return o;
    }

    // Stage 1 asks for `recipe`; the builder loads its templates and makes the start bouquet.
    Game::GmBouquetModelCtrl* loadStage(const std::vector<Game::FlowerData>& recipe) {
        Game::GD_StageList::Release();
        Game::GD_StageList::Setup();
        Game::StagePatternData pattern;
        pattern.m_PatternNo = 0;
        pattern.SetFlowerDataList(recipe);
        Game::GD_StageList::m_Datas->push_back(pattern);
        AppCommon::m_StageNo = 1;
        builder->ProcResourceLoad();
        return builder->GetStBouquet();
    }

    // The bouquet template held as the runner holds it (turned round, rank 0 size), under
    // `parent` (the set root by default), set up for `recipe` and active.
    Game::GmBouquetCtrl2* carried(const std::vector<Game::FlowerData>& recipe, eng::SceneObject* parent = nullptr) {
        const eng::SceneObject* tpl = world.resources().loadTemplate("Prefab/Flower/Bouquet_001");
        if (!tpl) return nullptr;
        eng::SceneObject* bouquet = world.instantiate(*tpl, parent ? parent : setRoot);
        bouquet->setLocalEuler(eng::Vec3(0, 180, 0));
        bouquet->setLocalScale(eng::Vec3(1.334f));
        auto* ctrl = bouquet->addComponent<Game::GmBouquetCtrl2>();
        ctrl->SetInfo(recipe);
        return ctrl;
    }

    eng::World world;
    eng::SceneObject* root = nullptr;
    eng::SceneObject* setRoot = nullptr;
    eng::SceneObject* bgCamera = nullptr;
    Game::MainGameTest* script = nullptr;
    Game::GmOperator* ope = nullptr;
    Game::GmObjOpe* objOpe = nullptr;
    Game::GmObjCreate* builder = nullptr;
};

// Which flower kind (0..3) each renderer's material is, -1 for another material.
inline std::vector<int> HeadKinds(const std::vector<eng::Ref<eng::MeshRenderer>>& renderers, const Game::GmOperator& ope) {
    std::vector<int> out;
    for (const auto& r : renderers) {
        int kind = -1;
        for (int k = 0; k < 4 && r; ++k)
            if (r->sharedMaterial() && r->sharedMaterial() == ope.GetFlowerMat(k)) kind = k;
        out.push_back(kind);
    }
    return out;
}

}  // namespace bouquettest
