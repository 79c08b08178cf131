#pragma once
// A particle effect, simulated headless in onUpdate; the renderer draws the live particles
// as camera-facing quads with `material`.
//
// Playing: emission runs for `duration` seconds (then starts over when looping, or ends);
// particles live on after emission ends. isStopped() is true once the effect is not emitting
// and no particle is left; isPlaying() while it emits. Play, stop and the playOnAwake start
// include the effects on child objects when `playChildren` is set.
//
// Randomness comes from the effect's own generator, seeded from the world's random source
// the first time the effect emits (or from `seed` when that is set), so headless runs repeat.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/particles/ParticleValues.h"
#include "engine/scene/Behaviour.h"

namespace eng {

class Material;

enum class EmitterShape { Sphere, Cone, Box };
enum class SimulationSpace { Local, World };

struct ParticleBurst {
    float time = 0;      // seconds into each emission cycle
    int count = 10;
    int cycles = 1;      // repeats within one cycle of the effect
    float interval = 0.01f;
};

struct Particle {
    Vec3 position{0, 0, 0};  // in the simulation space
    Vec3 velocity{0, 0, 0};  // units per second, same space
    float startSize = 1;
    float size = 1;
    Color startColor = Color::white();
    Color color = Color::white();
    float rotation = 0;         // degrees about the view axis
    float rotationSpeed = 0;    // degrees per second
    float lifetime = 1;
    float age = 0;
    float normalizedAge() const { return lifetime > 0 ? age / lifetime : 1.f; }
};

class ParticleEffect : public BehaviourOf<ParticleEffect> {
public:
    ParticleEffect() = default;
    // Settings, state and live particles are copied; the copy draws its own random numbers.
    ParticleEffect(const ParticleEffect& other);

    std::string_view typeName() const override { return "ParticleEffect"; }
    ListKey listKey() const override { return listKeyOf<ParticleEffect>(); }
    // Fields: "duration", "looping", "playOnAwake", "playChildren", "startLifetime",
    // "startSpeed", "startSize", "startRotation", "rotationSpeed" (each a number or
    // [min, max]), "startColor" (a colour or two), "gravityModifier", "simulationSpace"
    // ("Local" | "World"), "simulationSpeed", "maxParticles", "seed",
    // "emission": {"rateOverTime", "bursts": [{"time", "count", "cycles", "interval"}]},
    // "shape": {"type": "Sphere" | "Cone" | "Box", "radius", "angle", "size", "fromShell"},
    // "colorOverLifetime": [from, to], "sizeOverLifetime": [from, to], "material".
    void readJson(const nlohmann::json& fields) override;

    // --- settings (changes apply to particles emitted afterwards) ---
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    bool playChildren = true;
    MinMaxFloat startLifetime{5};
    MinMaxFloat startSpeed{5};
    MinMaxFloat startSize{1};
    MinMaxFloat startRotation{0};
    MinMaxFloat rotationSpeed{0};
    MinMaxColor startColor;
    float gravityModifier = 0;  // times the world's gravity
    SimulationSpace simulationSpace = SimulationSpace::Local;
    float simulationSpeed = 1;  // multiplies the frame time
    int maxParticles = 1000;
    float rateOverTime = 10;    // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    struct Shape {
        // Sphere: inside a ball of `radius`, moving outwards. Cone: from a disc of `radius`
        // in the object's x-y plane, moving along +z spread up to `angle` degrees at the rim.
        // Box: inside a box of `size`, moving along +z.
        EmitterShape type = EmitterShape::Cone;
        float radius = 1;
        float angle = 25;
        Vec3 size{1, 1, 1};
        bool fromShell = false;  // sphere and cone: on the surface / the rim only
    } shape;
    ColorOverLifetime colorOverLifetime;
    SizeOverLifetime sizeOverLifetime;
    std::shared_ptr<Material> material;  // null: the renderer's default particle material
    std::uint64_t seed = 0;              // 0: taken from the world's random source

    // --- control ---
    void play();
    // Ends emission; particles already alive finish their lives unless `clear`.
    void stop(bool clear = false);
    void clear();
    bool isPlaying() const { return emitting_; }
    // Not emitting and no live particle. With `withChildren`, the same for every effect below.
    bool isStopped(bool withChildren = false) const;
    // Seconds into the current emission cycle.
    float time() const { return time_; }
    // Emits `count` particles at once (whether playing or not).
    void emit(int count);
    // One simulation step of `dt` seconds (before simulationSpeed; onUpdate passes the frame
    // time).
    void simulate(float dt);

    // --- for the renderer ---
    const std::vector<Particle>& particles() const { return particles_; }
    Vec3 worldPosition(const Particle& p) const;
    // The size as drawn: local-space particles grow with the object's scale.
    float worldSize(const Particle& p) const;

    void onEnable() override;
    void onUpdate() override;

private:
    std::vector<ParticleEffect*> children() const;
    void playSelf();
    void stopSelf(bool clear);
    void ensureSeeded();
    void emitOne();
    void runBursts();

    bool emitting_ = false;
    float time_ = 0;
    float emitCarry_ = 0;
    std::vector<int> burstsFired_;
    std::vector<Particle> particles_;
    Random random_;
    bool seeded_ = false;
};

}  // namespace eng
