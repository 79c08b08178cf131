/*
 * Loads the effect templates into one static table and makes effects from it by id. Setup has to
 * run before the first Create; SetRoot is optional and chooses the parent. The three public
 * creators go through Instantiate, which checks the id, picks the world and attaches the
 * GameParticleController, and they then add position, rotation, target or delay. After that the
 * controller ends the effect's life, so callers need not destroy it.
 */
#include "game/player/GameParticleGenerator.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/particles/ParticleEffect.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/player/GameParticleController.h"

namespace Game {

// The index is the PtNo value, so entries must stay in enum order and a new one needs PtNoCount
// raised. Enum names are no guide to the paths: Petal_White (9) loads the ScatterPetal_Magenta
// template.
const std::array<std::string_view, GameParticleGenerator::PtNoCount> GameParticleGenerator::ParticleTemplatePaths = {
    "Prefab/Effect/Effect_Particle_Confetti_001",
    "Prefab/Effect/Effect_Particle_Confetti_003",
    "Prefab/Effect/Effect_Particle_Glitter_003",
    "Prefab/Effect/Effect_Particle_Smoke_004",
    "Prefab/Effect/Effect_Particle_Confetti_Teap_001",
    "Prefab/Effect/Effect_Particle_GetFlower_001",
    "Prefab/Effect/Effect_Particle_ScatterPetal_Red_001",
    "Prefab/Effect/Effect_Particle_ScatterPetal_Blue_001",
    "Prefab/Effect/Effect_Particle_ScatterPetal_Yellow_001",
    "Prefab/Effect/Effect_Particle_ScatterPetal_Magenta_001",
    "Prefab/Effect/Effect_Particle_GateMinus_001",
    "Prefab/Effect/Effect_Particle_GatePlus_001",
    "Prefab/Effect/Effect_Particle_GateInMinus_001",
    "Prefab/Effect/Effect_Particle_GateInPlus_001",
    "Prefab/Effect/Effect_Particle_BouquetGauge_001",
    "Prefab/Effect/Effect_Particle_BouquetGauge_002",
    "Prefab/Effect/Effect_Particle_BouquetGauge_003",
    "Prefab/Effect/Effect_Particle_ChangeSmoke_Up_001",
    "Prefab/Effect/Effect_Particle_ChangeSmoke_Down_001",
    "Prefab/Effect/Effect_Particle_Bouquet_Glitter_001",
};

// An empty optional means Setup has not run, which Instantiate reports differently from an id out
// of range.
std::optional<std::vector<eng::Ref<const eng::SceneObject>>> GameParticleGenerator::m_Templates;
eng::Ref<eng::SceneObject> GameParticleGenerator::m_goRoot;

void GameParticleGenerator::Setup() {
    eng::World* world = eng::World::current();
    // Without a world the function leaves before touching the table, so templates from an earlier
    // Setup stay in place.
    if (!world) {
        eng::log::error("GameParticleGenerator::Setup: no world to load the effect templates from");
        return;
    }
    Setup(world->resources());
}

void GameParticleGenerator::Setup(eng::Resources& resources) {
    // Loaded anew rather than appended: the templates belong to one world's resources, and
    // a slot per id (empty when its template is missing) keeps every other id in place.
    m_Templates.emplace();
    m_Templates->reserve(PtNoCount);
    for (std::string_view path : ParticleTemplatePaths) {
        const eng::SceneObject* tmpl = resources.loadTemplate(path);
        if (!tmpl) eng::log::error("GameParticleGenerator: effect template \"" + std::string(path) + "\" did not load");
        m_Templates->push_back(eng::Ref<const eng::SceneObject>(tmpl));
    }
}

void GameParticleGenerator::SetRoot(eng::SceneObject* _go) { m_goRoot = _go; }
eng::SceneObject* GameParticleGenerator::GetRoot() { return m_goRoot.get(); }

// Works before Setup, as it reads only the constant path list; an id outside 0..19 gives an empty
// view.
std::string_view GameParticleGenerator::GetTemplatePath(PtNo _ptNo) {
    const int i = int(_ptNo);
    return i >= 0 && i < PtNoCount ? ParticleTemplatePaths[std::size_t(i)] : std::string_view{};
}

int GameParticleGenerator::GetTemplateCount() { return m_Templates ? int(m_Templates->size()) : 0; }

// Null covers three cases without a log line: no Setup yet, an id out of range, or a template that
// did not load.
const eng::SceneObject* GameParticleGenerator::GetTemplate(PtNo _ptNo) {
    const int i = int(_ptNo);
    if (!m_Templates || i < 0 || i >= int(m_Templates->size())) return nullptr;
    return (*m_Templates)[std::size_t(i)].get();
}

// Afterwards Create logs an error and returns null until Setup runs again, and new effects have no
// parent until SetRoot is called.
void GameParticleGenerator::Release() {
    m_Templates.reset();
    m_goRoot.reset();
}

eng::SceneObject* GameParticleGenerator::Instantiate(PtNo _ptNo) {
    const int i = int(_ptNo);
    if (!m_Templates || i < 0 || i >= int(m_Templates->size())) {
        eng::log::error("GameParticleGenerator::Create: effect " + std::to_string(i) +
                        (m_Templates ? " is out of range" : " asked for before Setup loaded the templates"));
        return nullptr;
    }
    const eng::SceneObject* tmpl = (*m_Templates)[std::size_t(i)].get();
    if (!tmpl) {
        eng::log::error("GameParticleGenerator::Create: effect " + std::to_string(i) + " has no template (\"" +
                        std::string(GetTemplatePath(_ptNo)) + "\")");
        return nullptr;
    }
    eng::SceneObject* root = m_goRoot.get();
    // The root's own world comes first, so an effect is made in the same world as its parent; the
    // current world serves when there is no root or it belongs to none.
    eng::World* world = root && root->world() ? root->world() : eng::World::current();
    if (!world) {
        eng::log::error("GameParticleGenerator::Create: no world to create effect " + std::to_string(i) + " in");
        return nullptr;
    }
    eng::SceneObject* go = world->instantiate(*tmpl, root);
    if (!go) return nullptr;
    go->setName(std::string(GoParticleName));
    // Added to every effect made here, which is why the creators use getComponent's result without
    // a null test.
    go->addComponent<GameParticleController>();
    return go;
}

eng::SceneObject* GameParticleGenerator::Create(PtNo _ptNo, const eng::Vec3& _pos, std::optional<eng::Quat> _rot) {
    eng::SceneObject* go = Instantiate(_ptNo);
    if (!go) return nullptr;
    // Set after parenting, since _pos is a world position and not an offset from the root.
    go->setPosition(_pos);
    if (_rot) go->setRotation(*_rot);
    return go;
}

eng::SceneObject* GameParticleGenerator::Create(PtNo _ptNo, eng::SceneObject* _go) {
    eng::SceneObject* go = Instantiate(_ptNo);
    if (!go) return nullptr;
    if (_go) {
        go->setPosition(_go->position());
        // The rotation is taken once; from then on the controller copies only the position, so the
        // effect does not turn with _go.
        go->setRotation(_go->localRotation());
    }
    // A null _go is allowed: the effect then keeps the placement it was instantiated with and
    // follows nothing.
    go->getComponent<GameParticleController>()->SetObj(_go);
    return go;
}

eng::SceneObject* GameParticleGenerator::Create_SetWait(PtNo _ptNo, const eng::Vec3& _pos, float _waitTime) {
    eng::SceneObject* go = Instantiate(_ptNo);
    if (!go) return nullptr;
    // Effects that play on their own when they appear are held back with the controller.
    for (eng::ParticleEffect* effect : go->getComponentsInChildren<eng::ParticleEffect>(true)) effect->stop(true);
    // The delay is set in the same call that creates the effect, since a controller that started
    // first would play it at once.
    go->getComponent<GameParticleController>()->SetLateCreate(_waitTime);
    go->setPosition(_pos);
    return go;
}

}  // namespace Game
