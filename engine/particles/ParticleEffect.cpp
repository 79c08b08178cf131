/*
 * Moves, retires and emits particles in one pass per frame, driven from onUpdate() through
 * simulate(). Each pass first ages what is alive, then advances the emission clock time_ in slices
 * that end at the cycle boundary, emitting the steady rate and the due bursts of each slice
 * through emit(). emit() is the one way into emitOne(), because it seeds the generator and applies
 * maxParticles. simulationSpace decides whether the object's transform is applied once at birth or
 * at each read through worldPosition() and worldSize().
 */
#include "engine/particles/ParticleEffect.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/render/JsonEnum.h"
#include "engine/render/Material.h"
#include "engine/resources/JsonFields.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace eng {

namespace {

// Reduces a scale to one factor for sizes and speeds: (1, -2, 3) gives 2. Absolute values keep a
// mirrored axis from cancelling the others.
float meanScale(const Vec3& s) { return (std::abs(s.x) + std::abs(s.y) + std::abs(s.z)) / 3.f; }

template <class T>
void readValue(const nlohmann::json& j, const char* field, T& out) {
    // An absent field leaves the current value in place. Parse errors are thrown again with the
    // field's name in front, because fromJson() sees only the value.
    auto it = j.find(field);
    if (it == j.end()) return;
    try {
        out = T::fromJson(*it);
    } catch (const std::exception& e) {
        throw FieldError(std::string("field \"") + field + "\": " + e.what());
    }
}

}  // namespace

// The list is written by hand, so a new setting must be added here or copies get its default.
// random_ is left out and seeded_ is false, so the copy seeds itself at its first emission; with a
// non-zero seed it starts that sequence from the beginning. Copying time_, emitCarry_ and
// burstsFired_ together lets a copy taken in mid-cycle continue without repeating bursts.
ParticleEffect::ParticleEffect(const ParticleEffect& other)
    : BehaviourOf<ParticleEffect>(other),
      duration(other.duration),
      looping(other.looping),
      playOnAwake(other.playOnAwake),
      playChildren(other.playChildren),
      startLifetime(other.startLifetime),
      startSpeed(other.startSpeed),
      startSize(other.startSize),
      startRotation(other.startRotation),
      rotationSpeed(other.rotationSpeed),
      startColor(other.startColor),
      gravityModifier(other.gravityModifier),
      simulationSpace(other.simulationSpace),
      simulationSpeed(other.simulationSpeed),
      maxParticles(other.maxParticles),
      rateOverTime(other.rateOverTime),
      bursts(other.bursts),
      shape(other.shape),
      colorOverLifetime(other.colorOverLifetime),
      sizeOverLifetime(other.sizeOverLifetime),
      material(other.material),
      seed(other.seed),
      emitting_(other.emitting_),
      time_(other.time_),
      emitCarry_(other.emitCarry_),
      burstsFired_(other.burstsFired_),
      particles_(other.particles_),
      seeded_(false) {}

void ParticleEffect::readJson(const nlohmann::json& j) {
    Component::readJson(j);
    readField(j, "duration", duration);
    readField(j, "looping", looping);
    readField(j, "playOnAwake", playOnAwake);
    readField(j, "playChildren", playChildren);
    readValue(j, "startLifetime", startLifetime);
    readValue(j, "startSpeed", startSpeed);
    readValue(j, "startSize", startSize);
    readValue(j, "startRotation", startRotation);
    readValue(j, "rotationSpeed", rotationSpeed);
    readValue(j, "startColor", startColor);
    readField(j, "gravityModifier", gravityModifier);
    readEnumField<SimulationSpace>(j, "simulationSpace", simulationSpace,
                                   {{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}});
    readField(j, "simulationSpeed", simulationSpeed);
    readField(j, "maxParticles", maxParticles);
    readField(j, "seed", seed);

    if (auto e = j.find("emission"); e != j.end()) {
        if (!e->is_object()) throw FieldError("field \"emission\": expected an object");
        readField(*e, "rateOverTime", rateOverTime);
        if (auto list = e->find("bursts"); list != e->end()) {
            if (!list->is_array()) throw FieldError("field \"bursts\": expected a list");
            // A given list replaces the old bursts instead of adding to them.
            bursts.clear();
            for (std::size_t i = 0; i < list->size(); ++i) {
                const auto& b = (*list)[i];
                try {
                    if (!b.is_object()) throw FieldError("expected an object");
                    ParticleBurst burst;
                    readField(b, "time", burst.time);
                    readField(b, "count", burst.count);
                    readField(b, "cycles", burst.cycles);
                    readField(b, "interval", burst.interval);
                    bursts.push_back(burst);
                } catch (const std::exception& ex) {
                    throw FieldError("burst " + std::to_string(i) + ": " + ex.what());
                }
            }
        }
    }
    if (auto s = j.find("shape"); s != j.end()) {
        if (!s->is_object()) throw FieldError("field \"shape\": expected an object");
        readEnumField<EmitterShape>(*s, "type", shape.type,
                                    {{"Sphere", EmitterShape::Sphere}, {"Cone", EmitterShape::Cone}, {"Box", EmitterShape::Box}});
        readField(*s, "radius", shape.radius);
        readField(*s, "angle", shape.angle);
        readField(*s, "size", shape.size);
        readField(*s, "fromShell", shape.fromShell);
    }
    // The presence of the field switches the curve on; one colour alone sets both ends.
    if (auto c = j.find("colorOverLifetime"); c != j.end()) {
        MinMaxColor pair;
        readValue(j, "colorOverLifetime", pair);
        colorOverLifetime = {true, pair.min, pair.max};
    }
    // A single number acts as a constant factor: 0.5 keeps particles at half their start size.
    if (auto s = j.find("sizeOverLifetime"); s != j.end()) {
        MinMaxFloat pair;
        readValue(j, "sizeOverLifetime", pair);
        sizeOverLifetime = {true, pair.min, pair.max};
    }
    std::string materialPath;
    readField(j, "material", materialPath);
    if (!materialPath.empty()) {
        World* world = World::current();
        material = world ? Material::loadShared(world->resources(), materialPath) : nullptr;
        if (!material) log::warning("ParticleEffect: material \"" + materialPath + "\" is missing; default used");
    }
}

// Starts at the child objects, so effects on this object itself are left out.
std::vector<ParticleEffect*> ParticleEffect::children() const {
    std::vector<ParticleEffect*> out;
    if (!owner()) return out;
    for (const auto& child : object().children())
        for (ParticleEffect* e : child->getComponentsInChildren<ParticleEffect>()) out.push_back(e);
    return out;
}

// Does nothing while emitting, so a repeated play() does not restart the cycle. Particles still
// alive from an earlier run are kept.
void ParticleEffect::playSelf() {
    if (emitting_) return;
    emitting_ = true;
    time_ = 0;
    emitCarry_ = 0;
    burstsFired_.assign(bursts.size(), 0);
}

void ParticleEffect::play() {
    playSelf();
    // Children get playSelf(), not play(), so their own playChildren and playOnAwake have no say
    // here.
    if (playChildren)
        for (ParticleEffect* e : children()) e->playSelf();
}

void ParticleEffect::stopSelf(bool clearAll) {
    emitting_ = false;
    if (clearAll) particles_.clear();
}

void ParticleEffect::stop(bool clearAll) {
    stopSelf(clearAll);
    if (playChildren)
        for (ParticleEffect* e : children()) e->stopSelf(clearAll);
}

void ParticleEffect::clear() { particles_.clear(); }

// An effect waiting between bursts is not stopped, since emitting_ stays set. Children count only
// when asked for, whatever playChildren says.
bool ParticleEffect::isStopped(bool withChildren) const {
    if (emitting_ || !particles_.empty()) return false;
    if (withChildren)
        for (ParticleEffect* e : children())
            if (!e->isStopped()) return false;
    return true;
}

// Runs once per effect, so changing seed after the first emission has no influence. Without a seed
// and without a world the generator starts from a fixed 1.
void ParticleEffect::ensureSeeded() {
    if (seeded_) return;
    seeded_ = true;
    if (seed != 0) random_.seed(seed);
    else if (World* w = world()) random_.seed(std::uint64_t(w->random().range(1, INT_MAX)));
    else random_.seed(1);
}

// Places the particle in local space first, then converts it for World simulation. The order of
// the random draws is part of the result: for a given seed, adding or moving a sample changes
// later particles.
void ParticleEffect::emitOne() {
    Vec3 pos(0), dir(0, 0, 1);
    switch (shape.type) {
        case EmitterShape::Sphere: {
            // A uniform direction, then a radius with uniform volume density.
            float z = random_.range(-1.f, 1.f), a = random_.range(0.f, 2 * kPi);
            float r = std::sqrt(std::max(0.f, 1 - z * z));
            dir = Vec3(r * std::cos(a), r * std::sin(a), z);
            // Volume grows with the cube of the radius, so a draw of 0.125 must land at half the
            // radius; without the cube root particles would crowd the centre.
            float dist = shape.fromShell ? shape.radius : shape.radius * std::cbrt(random_.value01());
            pos = dir * dist;
            break;
        }
        case EmitterShape::Cone: {
            float a = random_.range(0.f, 2 * kPi);
            float rho = shape.fromShell ? 1.f : std::sqrt(random_.value01());  // uniform over the disc
            Vec3 radial(std::cos(a), std::sin(a), 0);
            pos = radial * (rho * shape.radius);
            // The tilt grows with the distance from the axis: with angle 25, a particle at half
            // the radius leans 12.5 degrees and one at the centre goes straight along +z.
            float spread = glm::radians(shape.angle) * rho;
            dir = radial * std::sin(spread) + Vec3(0, 0, std::cos(spread));
            break;
        }
        case EmitterShape::Box:
            pos = Vec3(random_.range(-0.5f, 0.5f), random_.range(-0.5f, 0.5f), random_.range(-0.5f, 0.5f)) * shape.size;
            break;
    }
    Particle p;
    float speed = startSpeed.sample(random_);
    p.startSize = startSize.sample(random_);
    p.lifetime = std::max(startLifetime.sample(random_), 1e-4f);
    p.startColor = startColor.sample(random_);
    p.rotation = startRotation.sample(random_);
    p.rotationSpeed = rotationSpeed.sample(random_);
    // World particles take the transform once, here, and do not follow the object afterwards. With
    // a mean scale of 2, speed 5 becomes 10 and size 1 becomes 2.
    if (simulationSpace == SimulationSpace::World && owner()) {
        float s = meanScale(object().lossyScale());
        p.position = object().transformPoint(pos);
        p.velocity = object().transformDirection(dir) * (speed * s);
        p.startSize *= s;
    } else {
        p.position = pos;
        p.velocity = dir * speed;
    }
    // simulate() refreshes size and colour only for particles that already exist, so a newborn
    // needs its values for age 0 now.
    p.size = p.startSize * sizeOverLifetime.evaluate(0);
    p.color = p.startColor * colorOverLifetime.evaluate(0);
    particles_.push_back(p);
}

// Particles above the limit are dropped, not queued: with 998 alive, maxParticles 1000 and count
// 10, two are born.
void ParticleEffect::emit(int count) {
    ensureSeeded();
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) emitOne();
}

void ParticleEffect::runBursts() {
    burstsFired_.resize(bursts.size(), 0);  // bursts may be set while the effect plays
    for (std::size_t i = 0; i < bursts.size(); ++i) {
        const ParticleBurst& b = bursts[i];
        // Fires each repeat whose moment has come: time 1, cycles 3 and interval 0.5 are due at 1,
        // 1.5 and 2, so a step from 0.9 to 1.6 fires two. The small tolerance absorbs float
        // rounding. A burst cut short by maxParticles still counts as fired.
        while (burstsFired_[i] < b.cycles && b.time + float(burstsFired_[i]) * b.interval <= time_ + 1e-6f &&
               b.time <= duration) {
            emit(b.count);
            ++burstsFired_[i];
        }
    }
}

void ParticleEffect::simulate(float frameDt) {
    const float dt = frameDt * simulationSpeed;
    // A simulationSpeed of 0 freezes ageing and movement as well as emission.
    if (dt <= 0) return;

    // Live particles move first; the ones emitted this step start where they are born.
    Vec3 gravity(0);
    if (gravityModifier != 0) {
        Vec3 g = world() ? world()->physics().gravity : Vec3(0, -9.81f, 0);
        // Local velocities use the object's axes, so the world's gravity is turned into them;
        // otherwise it would tilt with the object.
        if (simulationSpace == SimulationSpace::Local && owner()) g = glm::inverse(object().rotation()) * g;
        gravity = g * gravityModifier;
    }
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.rotationSpeed * dt;
        // Age may pass the lifetime before the removal below, and the clamp keeps the curves from
        // running beyond their end.
        float t = clamp01(p.normalizedAge());
        p.size = p.startSize * sizeOverLifetime.evaluate(t);
        p.color = p.startColor * colorOverLifetime.evaluate(t);
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());

    if (!emitting_) return;
    float remaining = dt;
    // One long step may span several cycles: from time 0 with duration 1, looping and dt 2.5, the
    // slices are 1, 1 and 0.5. A duration of zero or less ends emission in the first pass, which
    // keeps the loop finite.
    while (emitting_ && remaining > 0) {
        // Emit up to the end of this cycle, then wrap (looping) or finish.
        const float left = std::max(duration - time_, 0.f);
        const bool reachesEnd = remaining >= left;
        const float step = reachesEnd ? left : remaining;
        time_ = reachesEnd ? duration : time_ + step;
        remaining = reachesEnd ? remaining - left : 0.f;
        // Fractions carry over to the next slice: at rate 10, a slice of 0.25 gives 2.5, so two
        // are born and 0.5 stays; the next one reaches 3.
        emitCarry_ += rateOverTime * step;
        int n = int(std::floor(emitCarry_));
        emitCarry_ -= float(n);
        emit(n);
        // Must come before the wrap, which resets the counters, or bursts placed exactly at
        // duration would be lost.
        runBursts();
        if (time_ >= duration) {
            if (!looping || duration <= 0) {
                time_ = std::max(duration, 0.f);
                emitting_ = false;
            } else {
                time_ = 0;
                burstsFired_.assign(bursts.size(), 0);
                runBursts();  // bursts at time 0 of the new cycle
            }
        }
    }
}

Vec3 ParticleEffect::worldPosition(const Particle& p) const {
    if (simulationSpace == SimulationSpace::World || !owner()) return p.position;
    return object().transformPoint(p.position);
}

// World particles had the scale multiplied in at birth, so applying it again would count it twice.
float ParticleEffect::worldSize(const Particle& p) const {
    if (simulationSpace == SimulationSpace::World || !owner()) return p.size;
    return p.size * meanScale(object().lossyScale());
}

void ParticleEffect::onEnable() {
    // A copy made in mid-play, or an effect enabled again with particles alive, is not restarted.
    if (playOnAwake && !emitting_ && particles_.empty()) play();
}

void ParticleEffect::onUpdate() { simulate(deltaTime()); }

}  // namespace eng
