#include "engine/nodes/ParticleSystem.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Texture.h"
#include "engine/resource/TextureCache.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// GL blend factors as the description stores them.
constexpr int kGlOne = 1;
constexpr int kGlSourceAlpha = 770;

// The tools write this finish size for "the same as the start size".
constexpr float kFinishSizeOfStart = -1;

float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}

Color4F operator-(Color4F a, Color4F b) {
    return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}

Color4F operator*(Color4F c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}

Color4F operator+(Color4F a, Color4F b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

}  // namespace

std::shared_ptr<ParticleSystem> ParticleSystem::createWithFile(std::string_view plistPath) {
    Director& director = Director::get();
    auto description = ParticleDescription::load(director.fileUtils(), plistPath);
    if (!description) return nullptr;
    if (description->texturePath.empty()) {
        log("ParticleSystem: " + std::string(plistPath) + " names no textureFileName");
        return nullptr;
    }
    auto texture = director.textureCache().texture(description->texturePath);
    if (!texture) return nullptr;
    return create(std::move(*description), std::move(texture));
}

std::shared_ptr<ParticleSystem> ParticleSystem::create(ParticleDescription description,
                                                       std::shared_ptr<Texture> texture) {
    auto system = std::make_shared<ParticleSystem>();
    system->description_ = std::move(description);
    system->texture_ = std::move(texture);
    // emitFor never goes beyond maxParticles, so adding particles does not reallocate. A negative
    // maximum counts as zero.
    system->particles_.reserve(
        static_cast<std::size_t>(std::max(0, system->description_.maxParticles)));
    system->scheduleUpdate();
    return system;
}

ParticleSystem::ParticleSystem() {
    setAnchorPoint({0.5f, 0.5f});
}

ParticleSystem::~ParticleSystem() = default;

void ParticleSystem::stopSystem() {
    active_ = false;
}

// Clearing both timers makes the duration count from zero again and drops emission time saved up
// before the reset.
void ParticleSystem::resetSystem() {
    particles_.clear();
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
}

// Only a destination factor of one with a source of one or source alpha is additive. Every other
// pair falls back to plain alpha blending.
BlendMode ParticleSystem::blendMode() const {
    const int source = description_.blendFuncSource;
    const bool additive = (source == kGlSourceAlpha || source == kGlOne) &&
                          description_.blendFuncDestination == kGlOne;
    return additive ? BlendMode::Additive : BlendMode::Alpha;
}

void ParticleSystem::update(float dt) {
    // Comes before the loop below, so new particles already age and move by this dt before they
    // are first drawn.
    if (active_) emitFor(dt);
    // The index advances only past a survivor. After a removal the same slot holds the particle
    // moved in from the end, which still needs its own step.
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& particle = particles_[i];
        particle.timeToLive -= dt;
        if (particle.timeToLive > 0) {
            move(particle, dt);
            ++i;
        } else {
            // Order does not matter among particles: the last one takes the dead one's place.
            particle = particles_.back();
            particles_.pop_back();
        }
    }
    if (autoRemoveOnFinish_ && isFinished() && parent()) {
        // Leaving the parent may drop the last reference; this one keeps the system alive until
        // update returns.
        const std::shared_ptr<Node> keepAlive = shared_from_this();
        removeFromParent();
    }
}

void ParticleSystem::emitFor(float dt) {
    const float rate = description_.emissionRate();
    const auto capacity = static_cast<std::size_t>(std::max(0, description_.maxParticles));
    if (rate > 0) {
        const float interval = 1.0f / rate;
        // Time is saved up only while there is room, so a full system does not build a backlog
        // that would burst out later. At 50 particles a second the interval is 0.02: a dt of 0.05
        // emits two and carries 0.01 over to the next update.
        if (particles_.size() < capacity) emitCounter_ += dt;
        while (particles_.size() < capacity && emitCounter_ > interval) {
            emit();
            emitCounter_ -= interval;
        }
    }
    elapsed_ += dt;
    // A negative duration never stops the system. The test follows the emission, so the update
    // that crosses the end still emits its full share.
    if (description_.duration >= 0 && elapsed_ > description_.duration) stopSystem();
}

// Each spread() call takes the next number of the shared random source, so adding or reordering
// calls changes the values that later properties and particles get.
void ParticleSystem::emit() {
    const ParticleDescription& d = description_;
    Particle p;
    p.timeToLive = std::max(0.0f, d.particleLifespan + d.particleLifespanVariance * spread());
    // The floor keeps the divisions below finite when the lifespan comes out as zero.
    const float life = std::max(p.timeToLive, 1e-6f);
    p.position = {d.sourcePositionVariance.x * spread(), d.sourcePositionVariance.y * spread()};

    p.colour = spreadColour(d.startColor, d.startColorVariance);
    // A channel going from 1.0 to 0.2 over 2 seconds changes by -0.4 a second.
    p.colourPerSecond =
        (spreadColour(d.finishColor, d.finishColorVariance) - p.colour) * (1 / life);

    p.size = std::max(0.0f, d.startParticleSize + d.startParticleSizeVariance * spread());
    // The marker copies this particle's own start size, variance included, so its size rate is
    // zero and it stays constant.
    const float finishSize =
        d.finishParticleSize == kFinishSizeOfStart
            ? p.size
            : std::max(0.0f, d.finishParticleSize + d.finishParticleSizeVariance * spread());
    p.sizePerSecond = (finishSize - p.size) / life;

    p.rotation = d.rotationStart + d.rotationStartVariance * spread();
    const float finishRotation = d.rotationEnd + d.rotationEndVariance * spread();
    p.rotationPerSecond = (finishRotation - p.rotation) / life;

    const float direction = radians(d.angle + d.angleVariance * spread());
    if (d.emitterType == 0) {
        const float speed = d.speed + d.speedVariance * spread();
        p.velocity = Vec2{std::cos(direction), std::sin(direction)} * speed;
        p.radialAcceleration = d.radialAcceleration + d.radialAccelVariance * spread();
        p.tangentialAcceleration = d.tangentialAcceleration + d.tangentialAccelVariance * spread();
    } else {
        // The radius runs from the maximum to the minimum over the lifetime: 100 to 20 in 4
        // seconds is -20 a second. The first move replaces the position chosen above with one
        // worked out from angle and radius.
        p.radius = d.maxRadius + d.maxRadiusVariance * spread();
        p.radiusPerSecond = (d.minRadius - p.radius) / life;
        p.angle = direction;
        p.anglePerSecond = radians(d.rotatePerSecond + d.rotatePerSecondVariance * spread());
    }
    particles_.push_back(p);
}

void ParticleSystem::move(Particle& p, float dt) const {
    if (description_.emitterType == 0) {
        const float distance = p.position.length();
        // Outward is measured from the node's origin, not from where the particle started. Exactly
        // at the origin there is no direction, so both accelerations drop out and gravity alone
        // acts.
        const Vec2 outward = distance > 0 ? p.position / distance : Vec2{};
        const Vec2 tangent{-outward.y, outward.x};
        const Vec2 acceleration = description_.gravity + outward * p.radialAcceleration +
                                  tangent * p.tangentialAcceleration;
        // Velocity is updated first, and the position then uses the new value; swapping the two
        // would change the paths.
        p.velocity += acceleration * dt;
        p.position += p.velocity * dt;
    } else {
        // The common tools place radius-mode particles on the far side of the angle.
        p.angle += p.anglePerSecond * dt;
        p.radius += p.radiusPerSecond * dt;
        p.position = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
    }
    // Not clamped here; toByte limits the channels when drawing.
    p.colour = p.colour + p.colourPerSecond * dt;
    p.size = std::max(0.0f, p.size + p.sizePerSecond * dt);
    p.rotation += p.rotationPerSecond * dt;
}

float ParticleSystem::spread() const {
    return static_cast<float>(Director::get().random().next() * 2 - 1);
}

Color4F ParticleSystem::spreadColour(Color4F base, Color4F variance) const {
    const auto channel = [this](float value, float range) {
        return std::clamp(value + range * spread(), 0.0f, 1.0f);
    };
    return {channel(base.r, variance.r), channel(base.g, variance.g), channel(base.b, variance.b),
            channel(base.a, variance.a)};
}

void ParticleSystem::draw(RenderContext& context, const AffineTransform& nodeToWorld) {
    if (!texture_ || particles_.empty() || opacity() == 0) return;
    const AffineTransform toFrame = context.worldToFrame.after(nodeToWorld);
    const auto w = static_cast<float>(texture_->pixelWidth());
    const auto h = static_cast<float>(texture_->pixelHeight());
    // Same corner order as offsets below, with the first texture row at the top; the two arrays
    // must change together.
    const Vec2 texturePixels[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    const Color3B nodeColour = color();
    const float fade = static_cast<float>(opacity()) / 255.0f;
    const BlendMode blend = blendMode();
    for (const Particle& p : particles_) {
        if (p.size <= 0) continue;
        const float half = p.size / 2;
        const float cosine = std::cos(radians(p.rotation));
        const float sine = std::sin(radians(p.rotation));
        // Corners top-left, top-right, bottom-right, bottom-left, turned clockwise.
        const Vec2 offsets[4] = {{-half, half}, {half, half}, {half, -half}, {-half, -half}};
        TexturedVertex corners[4];
        for (int i = 0; i < 4; ++i) {
            const Vec2 o = offsets[i];
            // At 90 degrees the top-left offset (-half, half) becomes (half, half), the top-right,
            // which is a clockwise turn with y pointing up.
            const Vec2 turned{o.x * cosine + o.y * sine, -o.x * sine + o.y * cosine};
            corners[i] = {toFrame.apply(p.position + turned), texturePixels[i]};
        }
        // The node's colour scales the particle's red, green and blue, while its opacity scales
        // only the alpha.
        const Color4B tint{toByte(p.colour.r * nodeColour.r / 255.0f),
                           toByte(p.colour.g * nodeColour.g / 255.0f),
                           toByte(p.colour.b * nodeColour.b / 255.0f), toByte(p.colour.a * fade)};
        if (tint.a > 0) context.device.drawTexturedQuad(*texture_, corners, tint, blend);
    }
}

}  // namespace engine
