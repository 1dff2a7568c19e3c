#pragma once

#include "engine/render/RenderDevice.h"
#include "engine/resource/ParticleDescription.h"
#include "engine/scene/Node.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Texture;

// Sparkles, smoke and the like, from a particle description: emits maxParticles /
// particleLifespan particles a second around the node's origin, moves them in gravity or
// radius mode, and draws each as the description's picture, coloured and sized from start to
// finish. Particles live in the node's coordinates, so they move with it. With a positive
// duration it stops emitting after that many seconds and is finished when its last particle
// dies; -1 emits for ever. Runs while on stage, drawing on the engine's shared random source.
class ParticleSystem : public Node {
public:
    // Null, with a log line, when the description or its picture cannot be loaded.
    static std::shared_ptr<ParticleSystem> createWithFile(std::string_view plistPath);
    static std::shared_ptr<ParticleSystem> create(ParticleDescription description,
                                                  std::shared_ptr<Texture> texture);

    ParticleSystem();
    ~ParticleSystem() override;

    const ParticleDescription& description() const { return description_; }
    // Still emitting.
    bool isActive() const { return active_; }
    // No longer emitting and every particle gone.
    bool isFinished() const { return !active_ && particles_.empty(); }
    std::size_t particleCount() const { return particles_.size(); }
    // Stops emitting; the particles alive live out their lives.
    void stopSystem();
    // Starts over: no particles, emitting from now.
    void resetSystem();
    // Removes the system from its parent once it is finished.
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }
    BlendMode blendMode() const;

    void update(float dt) override;
    void draw(RenderContext& context, const AffineTransform& nodeToWorld) override;

private:
    struct Particle {
        Vec2 position;
        Color4F colour;
        Color4F colourPerSecond;
        float size = 0;
        float sizePerSecond = 0;
        float rotation = 0;  // degrees clockwise
        float rotationPerSecond = 0;
        float timeToLive = 0;
        // Gravity mode.
        Vec2 velocity;
        float radialAcceleration = 0;
        float tangentialAcceleration = 0;
        // Radius mode.
        float angle = 0;  // radians
        float anglePerSecond = 0;
        float radius = 0;
        float radiusPerSecond = 0;
    };

    void emitFor(float dt);
    void emit();
    void move(Particle& particle, float dt) const;
    // Uniform in [-1, 1), from the shared random source.
    float spread() const;
    Color4F spreadColour(Color4F base, Color4F variance) const;

    ParticleDescription description_;
    std::shared_ptr<Texture> texture_;
    std::vector<Particle> particles_;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    float elapsed_ = 0;
    float emitCounter_ = 0;
};

}  // namespace engine
