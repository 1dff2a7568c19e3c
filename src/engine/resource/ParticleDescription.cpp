/*
 * Fills a ParticleDescription from a property list in two passes. The first copies the file's
 * values into the fields as they stand; the second goes over the numbers that could cost time or
 * memory, or that are not finite, and replaces them with usable ones, logging each change. The
 * emitter type, blend functions and texture path go through the first pass only. The second pass
 * works on the finished struct, so it has to come last.
 */
#include "engine/resource/ParticleDescription.h"

#include "engine/base/Log.h"
#include "engine/resource/FileUtils.h"
#include "engine/resource/PropertyList.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace engine {

namespace {

// The channel name is added to the prefix, so "startColor" reads startColorRed, startColorGreen,
// startColorBlue and startColorAlpha.
Color4F colourFrom(const ValueMap& plist, const std::string& prefix) {
    return {valueFor(plist, prefix + "Red").asFloat(), valueFor(plist, prefix + "Green").asFloat(),
            valueFor(plist, prefix + "Blue").asFloat(),
            valueFor(plist, prefix + "Alpha").asFloat()};
}

// Resolves the picture's name against the plist's folder: "../img/spark.png" named in
// "fx/fire.plist" becomes "img/spark.png". Without a name the path stays empty instead of becoming
// the folder itself. Whether the picture exists is not checked here.
std::string texturePathOf(std::string_view plistPath, const ValueMap& plist) {
    const std::string name = valueFor(plist, "textureFileName").asString();
    if (name.empty()) return {};
    const std::filesystem::path folder =
        std::filesystem::path(std::string(plistPath)).parent_path();
    return (folder / name).lexically_normal().generic_string();
}

// Beyond these an effect is a mistake or a hostile file: each particle costs memory and a draw
// every frame, a big one fills the screen many times over, and a far one leaves it at once.
constexpr int kMostParticles = 1000;
constexpr float kLargestSize = 512;  // points, about the whole design area
constexpr float kLongestLife = 60;   // seconds
constexpr float kFarthest = 10000;   // points, or points per second (squared)

// One row of the limits table. `key` is the name shown in the log, and `field` is a pointer to
// member, so that a single loop can reach every listed float of any description.
struct FloatBound {
    const char* key;
    float ParticleDescription::*field;
    float lowest, highest;
};

// Every number whose size costs time or memory; angles, rotations and colours cost nothing more
// when they are large and are only kept finite.
const FloatBound kBounds[] = {
    {"particleLifespan", &ParticleDescription::particleLifespan, 0, kLongestLife},
    {"particleLifespanVariance", &ParticleDescription::particleLifespanVariance, -kLongestLife,
     kLongestLife},
    {"startParticleSize", &ParticleDescription::startParticleSize, 0, kLargestSize},
    {"startParticleSizeVariance", &ParticleDescription::startParticleSizeVariance, -kLargestSize,
     kLargestSize},
    // -1 means "the start size".
    {"finishParticleSize", &ParticleDescription::finishParticleSize, -1, kLargestSize},
    {"finishParticleSizeVariance", &ParticleDescription::finishParticleSizeVariance, -kLargestSize,
     kLargestSize},
    {"speed", &ParticleDescription::speed, -kFarthest, kFarthest},
    {"speedVariance", &ParticleDescription::speedVariance, -kFarthest, kFarthest},
    {"radialAcceleration", &ParticleDescription::radialAcceleration, -kFarthest, kFarthest},
    {"radialAccelVariance", &ParticleDescription::radialAccelVariance, -kFarthest, kFarthest},
    {"tangentialAcceleration", &ParticleDescription::tangentialAcceleration, -kFarthest, kFarthest},
    {"tangentialAccelVariance", &ParticleDescription::tangentialAccelVariance, -kFarthest,
     kFarthest},
    {"maxRadius", &ParticleDescription::maxRadius, -kFarthest, kFarthest},
    {"maxRadiusVariance", &ParticleDescription::maxRadiusVariance, -kFarthest, kFarthest},
    {"minRadius", &ParticleDescription::minRadius, -kFarthest, kFarthest},
};

// Takes a double so that int and float values both arrive exactly. Ten significant digits are
// enough for any 32-bit int, and %g drops trailing zeros, so 1000 prints as "1000". The longest
// result, with sign and exponent, fits the 32 characters.
std::string shown(double number) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", number);
    return text;
}

void logBound(std::string_view path, const char* key, double read, double used) {
    log("ParticleSystem: " + std::string(path) + ": " + key + " " + shown(read) +
        " is out of bounds; using " + shown(used));
}

// NaN and the infinities become 0 and not the nearest limit; clamp alone would let a NaN through.
// This relies on 0 lying within every range passed in, which holds for the table and the calls
// below. A lifespan of 90 becomes 60 and is logged. NaN is logged too, because it compares unequal
// to everything, itself included.
float bounded(std::string_view path, const char* key, float value, float lowest, float highest) {
    const float used = std::isfinite(value) ? std::clamp(value, lowest, highest) : 0.0f;
    if (used != value) logBound(path, key, value, used);
    return used;
}

// With infinite limits clamp changes no finite number, so just NaN and the infinities are
// replaced, by 0.
float finite(std::string_view path, const char* key, float value) {
    return bounded(path, key, value, -INFINITY, INFINITY);
}

// Counts, sizes, lives and distances brought within the bounds above, each change with a log
// line; a value that is not a number at all reads as 0.
void keepWithinBounds(ParticleDescription& d, std::string_view path) {
    // Handled apart from the table because the count is an int and the table points at floats.
    // 5000 becomes 1000, and -5 becomes 0.
    if (d.maxParticles < 0 || d.maxParticles > kMostParticles) {
        const int used = std::clamp(d.maxParticles, 0, kMostParticles);
        logBound(path, "maxParticles", d.maxParticles, used);
        d.maxParticles = used;
    }
    // `value` refers into `d`, so the assignment changes the description itself. A
    // finishParticleSize of -3 is raised to -1 and from then on means the start size. Variances
    // may be negative down to the same distance as their upper limit.
    for (const FloatBound& bound : kBounds) {
        float& value = d.*bound.field;
        value = bounded(path, bound.key, value, bound.lowest, bound.highest);
    }
    // These floats sit inside a Vec2, which a pointer to member of ParticleDescription cannot
    // reach, so they are passed by address. The two components are limited separately, not by the
    // length of the vector.
    for (auto [key, value] :
         {std::pair{"gravityx", &d.gravity.x}, std::pair{"gravityy", &d.gravity.y},
          std::pair{"sourcePositionVariancex", &d.sourcePositionVariance.x},
          std::pair{"sourcePositionVariancey", &d.sourcePositionVariance.y}}) {
        *value = bounded(path, key, *value, -kFarthest, kFarthest);
    }
    // No range applies here, so a duration of -1, meaning for ever, is kept, as are angles beyond
    // a full turn.
    for (auto [key, value] : {std::pair{"duration", &d.duration}, std::pair{"angle", &d.angle},
                              std::pair{"angleVariance", &d.angleVariance},
                              std::pair{"rotationStart", &d.rotationStart},
                              std::pair{"rotationStartVariance", &d.rotationStartVariance},
                              std::pair{"rotationEnd", &d.rotationEnd},
                              std::pair{"rotationEndVariance", &d.rotationEndVariance},
                              std::pair{"rotatePerSecond", &d.rotatePerSecond},
                              std::pair{"rotatePerSecondVariance", &d.rotatePerSecondVariance}}) {
        *value = finite(path, key, *value);
    }
    // A bad channel is logged under the colour's prefix, such as "startColor", without saying
    // which of the four it was.
    for (auto [key, colour] : {std::pair{"startColor", &d.startColor},
                               std::pair{"startColorVariance", &d.startColorVariance},
                               std::pair{"finishColor", &d.finishColor},
                               std::pair{"finishColorVariance", &d.finishColorVariance}}) {
        for (float* channel : {&colour->r, &colour->g, &colour->b, &colour->a}) {
            *channel = finite(path, key, *channel);
        }
    }
}

}  // namespace

// Gives nothing only when the file cannot be read, which the reader has already logged. A plist
// that fails to parse arrives as an empty map and still gives a description, with zero in its
// numbers and no texture path.
std::optional<ParticleDescription> ParticleDescription::load(const FileUtils& files,
                                                             std::string_view path) {
    const auto plist = loadPropertyList(files, path);
    if (!plist) return std::nullopt;
    const ValueMap& p = *plist;
    // Both helpers hold a reference to the map inside `plist`, so they may be used only while
    // `plist` lives, which here is to the end of the function.
    const auto f = [&p](std::string_view key) { return valueFor(p, key).asFloat(); };
    const auto i = [&p](std::string_view key) { return valueFor(p, key).asInt(); };

    ParticleDescription d;
    // Stored exactly as read for now; a negative or huge count stays in the struct until the last
    // step.
    d.maxParticles = i("maxParticles");
    d.duration = f("duration");
    d.emitterType = i("emitterType");
    d.angle = f("angle");
    d.angleVariance = f("angleVariance");
    d.speed = f("speed");
    d.speedVariance = f("speedVariance");
    d.gravity = {f("gravityx"), f("gravityy")};
    d.radialAcceleration = f("radialAcceleration");
    d.radialAccelVariance = f("radialAccelVariance");
    d.tangentialAcceleration = f("tangentialAcceleration");
    d.tangentialAccelVariance = f("tangentialAccelVariance");
    d.particleLifespan = f("particleLifespan");
    d.particleLifespanVariance = f("particleLifespanVariance");
    d.startParticleSize = f("startParticleSize");
    d.startParticleSizeVariance = f("startParticleSizeVariance");
    // A missing key reads as 0, a particle that shrinks to nothing, which differs from -1, the
    // start size.
    d.finishParticleSize = f("finishParticleSize");
    d.finishParticleSizeVariance = f("finishParticleSizeVariance");
    d.rotationStart = f("rotationStart");
    d.rotationStartVariance = f("rotationStartVariance");
    d.rotationEnd = f("rotationEnd");
    d.rotationEndVariance = f("rotationEndVariance");
    d.startColor = colourFrom(p, "startColor");
    d.startColorVariance = colourFrom(p, "startColorVariance");
    d.finishColor = colourFrom(p, "finishColor");
    d.finishColorVariance = colourFrom(p, "finishColorVariance");
    d.sourcePositionVariance = {f("sourcePositionVariancex"), f("sourcePositionVariancey")};
    d.maxRadius = f("maxRadius");
    d.maxRadiusVariance = f("maxRadiusVariance");
    d.minRadius = f("minRadius");
    d.rotatePerSecond = f("rotatePerSecond");
    d.rotatePerSecondVariance = f("rotatePerSecondVariance");
    // Both blend functions are plain GL enum numbers and are passed on as read, without a check
    // against known values.
    d.blendFuncSource = i("blendFuncSource");
    d.blendFuncDestination = i("blendFuncDestination");
    // `path` has to be the plist's path within the asset tree, since the picture's path is built
    // from its folder.
    d.texturePath = texturePathOf(path, p);
    // Has to follow every numeric assignment above, because a field filled later would escape its
    // limits. emissionRate then works with the limited values: 1000 particles living 2 seconds
    // give 500 a second, and a lifespan raised from below zero to 0 gives a rate of 0.
    keepWithinBounds(d, path);
    return d;
}

}  // namespace engine
