#pragma once
// Every particle effect of the game is made here: the effect templates are loaded once, and
// an effect is created by its id at a position. Each created effect carries a
// GameParticleController, which plays it and destroys it once it has stopped.
//
// Templates, in id order (PtNo):
//   0 "Prefab/Effect/Effect_Particle_Confetti_001"
//   1 "Prefab/Effect/Effect_Particle_Confetti_003"
//   2 "Prefab/Effect/Effect_Particle_Glitter_003"
//   3 "Prefab/Effect/Effect_Particle_Smoke_004"
//   4 "Prefab/Effect/Effect_Particle_Confetti_Teap_001"
//   5 "Prefab/Effect/Effect_Particle_GetFlower_001"
//   6 "Prefab/Effect/Effect_Particle_ScatterPetal_Red_001"
//   7 "Prefab/Effect/Effect_Particle_ScatterPetal_Blue_001"
//   8 "Prefab/Effect/Effect_Particle_ScatterPetal_Yellow_001"
//   9 "Prefab/Effect/Effect_Particle_ScatterPetal_Magenta_001"
//  10 "Prefab/Effect/Effect_Particle_GateMinus_001"
//  11 "Prefab/Effect/Effect_Particle_GatePlus_001"
//  12 "Prefab/Effect/Effect_Particle_GateInMinus_001"
//  13 "Prefab/Effect/Effect_Particle_GateInPlus_001"
//  14 "Prefab/Effect/Effect_Particle_BouquetGauge_001"
//  15 "Prefab/Effect/Effect_Particle_BouquetGauge_002"
//  16 "Prefab/Effect/Effect_Particle_BouquetGauge_003"
//  17 "Prefab/Effect/Effect_Particle_ChangeSmoke_Up_001"
//  18 "Prefab/Effect/Effect_Particle_ChangeSmoke_Down_001"
//  19 "Prefab/Effect/Effect_Particle_Bouquet_Glitter_001"
// Each template is an object tree whose root (ideally) carries a ParticleEffect; a root
// without one gets a default effect when it starts.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Object.h"

namespace eng {
class Resources;
class SceneObject;
class World;
}  // namespace eng

namespace Game {

class GameParticleGenerator {
public:
    enum class PtNo : std::int32_t {
        Confetti = 0,
        Confetti_Loop = 1,
        RankUp = 2,
        Smoke2 = 3,
        Confetti_Teap = 4,
        GetFlower = 5,
        Petal_Red = 6,
        Petal_Blue = 7,
        Petal_Yellow = 8,
        Petal_White = 9,
        GateMinus = 10,
        GatePlus = 11,
        GateInMinus = 12,
        GateInPlus = 13,
        GaugeBack_Bad = 14,
        GaugeBack_Nol = 15,
        GaugeBack_Perfect = 16,
        Bouquet_RankUp = 17,
        Bouquet_RankDown = 18,
        GateGlitter = 19,
    };
    static constexpr int PtNoCount = 20;

    // An effect description (id, position, scale, angles); nothing consumes it yet.
    struct PartcileLocalParameter {
        PtNo m_PtNo = PtNo::Confetti;
        eng::Vec3 m_Pos{0, 0, 0};
        eng::Vec3 m_Scale{0, 0, 0};
        eng::Vec3 m_Angles{0, 0, 0};
        void Reset() { *this = PartcileLocalParameter(); }
    };

    static const std::array<std::string_view, PtNoCount> ParticleTemplatePaths;
    static constexpr std::string_view GoParticleName = "Particle";

    // Loads the twenty templates of the current world (or of `resources`). A template that
    // fails to load keeps its slot empty, so the ids of the others stay as they are; creating
    // that effect later is a logged error. Calling it again loads the set anew.
    static void Setup();
    static void Setup(eng::Resources& resources);
    // The parent for new effects (the main game's "Root"); null: effects become roots.
    static void SetRoot(eng::SceneObject* _go);
    static eng::SceneObject* GetRoot();

    // Effect _ptNo at world position _pos (turned to _rot when given). Null, with a log
    // line, for an id without a loaded template.
    static eng::SceneObject* Create(PtNo _ptNo, const eng::Vec3& _pos, std::optional<eng::Quat> _rot = std::nullopt);
    // Effect _ptNo at _go's position, turned by _go's local rotation, following _go.
    static eng::SceneObject* Create(PtNo _ptNo, eng::SceneObject* _go);
    // Effect _ptNo at _pos that starts playing _waitTime seconds later.
    static eng::SceneObject* Create_SetWait(PtNo _ptNo, const eng::Vec3& _pos, float _waitTime);

    static std::string_view GetTemplatePath(PtNo _ptNo);
    // Slots filled by the last Setup (0 before it); an empty slot counts.
    static int GetTemplateCount();
    static const eng::SceneObject* GetTemplate(PtNo _ptNo);
    // Forgets the templates and the root (a new world starts from nothing).
    static void Release();

private:
    static eng::SceneObject* Instantiate(PtNo _ptNo);

    static std::optional<std::vector<eng::Ref<const eng::SceneObject>>> m_Templates;
    static eng::Ref<eng::SceneObject> m_goRoot;
};

}  // namespace Game
