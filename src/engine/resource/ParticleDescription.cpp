#include "engine/resource/ParticleDescription.h"

#include "engine/resource/FileUtils.h"
#include "engine/resource/PropertyList.h"

#include <filesystem>

namespace engine {

namespace {

Color4F colourFrom(const ValueMap& plist, const std::string& prefix) {
    return {valueFor(plist, prefix + "Red").asFloat(), valueFor(plist, prefix + "Green").asFloat(),
            valueFor(plist, prefix + "Blue").asFloat(),
            valueFor(plist, prefix + "Alpha").asFloat()};
}

std::string texturePathOf(std::string_view plistPath, const ValueMap& plist) {
    const std::string name = valueFor(plist, "textureFileName").asString();
    if (name.empty()) return {};
    const std::filesystem::path folder =
        std::filesystem::path(std::string(plistPath)).parent_path();
    return (folder / name).lexically_normal().generic_string();
}

}  // namespace

std::optional<ParticleDescription> ParticleDescription::load(const FileUtils& files,
                                                             std::string_view path) {
    const auto plist = loadPropertyList(files, path);
    if (!plist) return std::nullopt;
    const ValueMap& p = *plist;
    const auto f = [&p](std::string_view key) { return valueFor(p, key).asFloat(); };
    const auto i = [&p](std::string_view key) { return valueFor(p, key).asInt(); };

    ParticleDescription d;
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
    d.blendFuncSource = i("blendFuncSource");
    d.blendFuncDestination = i("blendFuncDestination");
    d.texturePath = texturePathOf(path, p);
    return d;
}

}  // namespace engine
