#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FileUtils;

// An emitter description from a property list, in the keys of the common particle tools.
// Missing keys read as 0. Sizes in points, angles in degrees (0 = right, counter-clockwise),
// speeds in points per second. What a file says is kept within bounds, each change with a log
// line: at most 1000 particles, sizes up to 512 points, lives up to 60 s, distances, speeds and
// accelerations up to 10000; a value that is not a finite number reads as 0.
struct ParticleDescription {
    int maxParticles = 0;
    float duration = 0;   // -1 = for ever
    int emitterType = 0;  // 0 gravity, 1 radius
    float angle = 0, angleVariance = 0;
    float speed = 0, speedVariance = 0;
    Vec2 gravity;
    float radialAcceleration = 0, radialAccelVariance = 0;
    float tangentialAcceleration = 0, tangentialAccelVariance = 0;
    float particleLifespan = 0, particleLifespanVariance = 0;
    float startParticleSize = 0, startParticleSizeVariance = 0;
    float finishParticleSize = 0, finishParticleSizeVariance = 0;
    float rotationStart = 0, rotationStartVariance = 0;
    float rotationEnd = 0, rotationEndVariance = 0;
    Color4F startColor{0, 0, 0, 0}, startColorVariance{0, 0, 0, 0};
    Color4F finishColor{0, 0, 0, 0}, finishColorVariance{0, 0, 0, 0};
    Vec2 sourcePositionVariance;
    float maxRadius = 0, maxRadiusVariance = 0, minRadius = 0;
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;
    int blendFuncSource = 0, blendFuncDestination = 0;  // GL enum values
    std::string texturePath;  // in the asset tree, resolved against the plist's folder

    // Particles emitted per second.
    float emissionRate() const {
        return particleLifespan > 0 ? static_cast<float>(maxParticles) / particleLifespan : 0;
    }

    // Reads a description from a plist of the asset tree; nothing, with one log line, when it
    // cannot be read. A plist that does not parse reads as an empty dictionary, all zeros.
    static std::optional<ParticleDescription> load(const FileUtils& files, std::string_view path);
};

}  // namespace engine
