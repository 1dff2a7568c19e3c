/*
 * Checks particle effects loaded from plist files, from emission through to removal. A test
 * describes an emitter as a map of numbers, usually kFountain with some changes; load() writes it
 * out as a plist beside its picture and creates the system from it. The engine is then advanced by
 * simulated seconds, and the test reads the system's state or the draw calls, one per particle.
 * Since kFountain moves at a known speed, a particle's age can be worked out from where it was
 * drawn.
 */
#include "engine/nodes/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "support/FakeRenderDevice.h"
#include "support/HeadlessEngine.h"
#include "support/PngEncoder.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using engine::BlendMode;
using engine::ParticleSystem;
using engine::Vec2;

// A plist of an emitter: the given keys as reals, the picture beside it.
std::string emitterPlist(const std::map<std::string, float>& keys) {
    std::string plist = "<plist version=\"1.0\"><dict>";
    for (const auto& [key, value] : keys) {
        plist += "<key>" + key + "</key><real>" + std::to_string(value) + "</real>";
    }
    plist += "<key>textureFileName</key><string>spark.png</string></dict></plist>";
    return plist;
}

// Straight up at 100 points a second, 1 second lives, 60 particles: one a frame.
const std::map<std::string, float> kFountain = {
    {"maxParticles", 60},
    {"duration", -1},
    {"emitterType", 0},
    {"angle", 90},
    {"speed", 100},
    {"particleLifespan", 1},
    {"startParticleSize", 10},
    {"finishParticleSize", 30},
    {"startColorRed", 1},
    {"startColorAlpha", 1},
    {"finishColorBlue", 1},
    {"finishColorAlpha", 1},
    {"blendFuncSource", 770},
    {"blendFuncDestination", 1},
};

class ParticleSystemTest : public ::testing::Test {
protected:
    ParticleSystemTest() : engine_(options()) { scene_ = engine_.runScene(); }

    support::HeadlessEngine::Options options() {
        // Kept in the same folder as the plist because the plist names the picture by file name
        // alone.
        folder_.write("effects/spark.png", support::encodePng(support::solidImage(8, 8, {})));
        support::HeadlessEngine::Options result;
        result.assetRoot = folder_.path();
        return result;
    }

    std::shared_ptr<ParticleSystem> load(const std::map<std::string, float>& keys) {
        // The same file is overwritten on each call, so a test that loads two effects relies on
        // the file being read afresh each time.
        folder_.write("effects/effect.plist", emitterPlist(keys));
        return ParticleSystem::createWithFile("effects/effect.plist");
    }

    std::map<std::string, float> fountainWith(const std::map<std::string, float>& changes) {
        std::map<std::string, float> keys = kFountain;
        // Replaces a key that kFountain has and adds one it lacks; kFountain itself stays
        // untouched.
        for (const auto& [key, value] : changes) keys[key] = value;
        return keys;
    }

    support::TemporaryFolder folder_;
    support::HeadlessEngine engine_;
    std::shared_ptr<engine::Scene> scene_;
};

TEST_F(ParticleSystemTest, EmitsMaxParticlesOverLifespanPerSecond) {
    const auto system = load(fountainWith({{"maxParticles", 100}, {"particleLifespan", 2}}));
    ASSERT_TRUE(system);
    // 100 particles over 2 seconds of life make 50 a second, which keeps the number alive just
    // about at the maximum.
    EXPECT_FLOAT_EQ(system->description().emissionRate(), 50);
    engine_.advance(1);
    EXPECT_EQ(system->particleCount(), 0u) << "off stage nothing is emitted";

    scene_->addChild(system);
    engine_.advance(1);
    EXPECT_NEAR(static_cast<double>(system->particleCount()), 50, 1);
    // Four seconds on stage in all, twice the lifespan, so births and deaths balance: the count
    // may dip by a particle or two but never pass 100.
    engine_.advance(3);
    EXPECT_LE(system->particleCount(), 100u);
    EXPECT_GE(system->particleCount(), 98u);
    EXPECT_TRUE(system->isActive());
}

TEST_F(ParticleSystemTest, ParticlesMoveGrowAndChangeColourOverTheirLives) {
    const auto system = load(kFountain);
    ASSERT_TRUE(system);
    system->setPosition({240, 100});
    scene_->addChild(system);
    // Shorter than the 1 second lifespan, so nothing has died yet and about 0.75 x 60 = 45
    // particles are drawn.
    engine_.advance(0.75);
    const auto& calls = engine_.fakeDevice()->lastFrame();
    ASSERT_GE(calls.size(), 40u);
    const Vec2 origin = engine_.framePixel({240, 100});
    for (const support::DrawCall& call : calls) {
        const Vec2 centre = (call.corners[0].framePixel + call.corners[2].framePixel) / 2;
        // Frame y grows downwards, so the emitter's y minus the particle's is the height risen;
        // dividing by 3 turns pixels into points.
        const float risen = (origin.y - centre.y) / 3;  // points above the emitter
        const float age = risen / 100;
        SCOPED_TRACE(age);
        EXPECT_NEAR(centre.x, origin.x, 1e-2);
        EXPECT_GE(age, 0);
        EXPECT_LE(age, 0.76);
        const float size = (call.corners[1].framePixel.x - call.corners[0].framePixel.x) / 3;
        // Size and colour run linearly over the 1 second life. A particle 45 points up is 0.45
        // seconds old, so it is 10 + 20 x 0.45 = 19 points wide, with red near 140 and blue near
        // 115.
        EXPECT_NEAR(size, 10 + 20 * age, 0.6);
        EXPECT_NEAR(call.colour.r, 255 * (1 - age), 4);
        EXPECT_NEAR(call.colour.b, 255 * age, 4);
        EXPECT_EQ(call.colour.a, 255);
        EXPECT_EQ(call.blend, BlendMode::Additive);
    }
}

TEST_F(ParticleSystemTest, RadiusModeCirclesBetweenTheRadii) {
    // Built from scratch, not from kFountain, so the keys for speed and blending are absent and
    // have to fall back to defaults.
    const auto system = load({{"maxParticles", 60},
                              {"duration", -1},
                              {"emitterType", 1},
                              {"particleLifespan", 1},
                              {"startParticleSize", 4},
                              {"finishParticleSize", 4},
                              {"startColorAlpha", 1},
                              {"finishColorAlpha", 1},
                              {"angleVariance", 180},
                              {"maxRadius", 50},
                              {"minRadius", 10},
                              {"rotatePerSecond", 90}});
    ASSERT_TRUE(system);
    system->setPosition({240, 160});
    scene_->addChild(system);
    engine_.advance(0.9);
    const auto& calls = engine_.fakeDevice()->lastFrame();
    ASSERT_GE(calls.size(), 40u);
    const Vec2 origin = engine_.framePixel({240, 160});
    for (const support::DrawCall& call : calls) {
        const Vec2 centre = (call.corners[0].framePixel + call.corners[2].framePixel) / 2;
        // The angle variance spreads particles all round the emitter, so only the distance from it
        // is checked, not the direction.
        const float radius = (centre - origin).length() / 3;
        EXPECT_GE(radius, 10 - 0.1);
        EXPECT_LE(radius, 50 + 0.1);
        // The plist names no blend factors, and the default is ordinary alpha blending.
        EXPECT_EQ(call.blend, BlendMode::Alpha);
    }
}

TEST_F(ParticleSystemTest, BlendIsAdditiveOnlyForSourceAlphaOrOneOntoOne) {
    struct Case {
        float source, destination;
        BlendMode expected;
    };
    // Both sources appear with both destinations: 770 and 1 are additive onto 1, and neither is
    // onto 771.
    for (const Case& c : {Case{770, 1, BlendMode::Additive}, Case{1, 1, BlendMode::Additive},
                          Case{770, 771, BlendMode::Alpha}, Case{1, 771, BlendMode::Alpha}}) {
        // The sum is only a label. The pairs give 771, 2, 1541 and 772, so a failing one can be
        // told from the others.
        SCOPED_TRACE(c.source + c.destination);
        const auto system = load(
            fountainWith({{"blendFuncSource", c.source}, {"blendFuncDestination", c.destination}}));
        ASSERT_TRUE(system);
        EXPECT_EQ(system->blendMode(), c.expected);
    }
}

TEST_F(ParticleSystemTest, TimedEffectStopsEmittingThenFinishesAndRemovesItself) {
    const auto system = load(fountainWith({{"duration", 0.5f}}));
    ASSERT_TRUE(system);
    system->setAutoRemoveOnFinish(true);
    scene_->addChild(system);
    engine_.advance(0.4);
    EXPECT_TRUE(system->isActive());
    // Now at 0.6 seconds, past the 0.5 of emission. About 30 particles were born and none has
    // lived a full second.
    engine_.advance(0.2);
    EXPECT_FALSE(system->isActive());
    const std::size_t left = system->particleCount();
    EXPECT_GT(left, 20u);
    // At 1.1 seconds the particles born in the first tenth have died, but later ones live on, so
    // the system must stay in the scene.
    engine_.advance(0.5);
    EXPECT_LT(system->particleCount(), left);
    EXPECT_EQ(system->parent(), scene_.get());
    // At 1.7 seconds even the last particle, born near 0.5, is dead. The system leaves its parent,
    // and the test's own pointer keeps it readable.
    engine_.advance(0.6);
    EXPECT_TRUE(system->isFinished());
    EXPECT_EQ(system->parent(), nullptr);
}

TEST_F(ParticleSystemTest, EndlessEffectKeepsGoingAndStaysWithoutAutoRemove) {
    const auto endless = load(kFountain);
    const auto timed = load(fountainWith({{"duration", 0.1f}}));
    ASSERT_TRUE(endless && timed);
    scene_->addChild(endless);
    scene_->addChild(timed);
    // Long enough to renew the endless effect's particles many times over, while the timed one is
    // over after about 1.1 seconds.
    engine_.advance(10);
    EXPECT_TRUE(endless->isActive());
    EXPECT_GT(endless->particleCount(), 50u);
    EXPECT_TRUE(timed->isFinished());
    EXPECT_EQ(timed->parent(), scene_.get());
}

TEST_F(ParticleSystemTest, UnreadableDescriptionsGiveNothing) {
    // Three separate failures give null: no such file, a plist that names no picture, and a plist
    // whose picture does not exist.
    EXPECT_FALSE(ParticleSystem::createWithFile("effects/none.plist"));
    folder_.write("effects/bare.plist",
                  "<plist><dict><key>maxParticles</key><real>5</real>"
                  "</dict></plist>");
    EXPECT_FALSE(ParticleSystem::createWithFile("effects/bare.plist"));
    folder_.write("effects/lost.plist",
                  "<plist><dict><key>textureFileName</key>"
                  "<string>lost.png</string></dict></plist>");
    EXPECT_FALSE(ParticleSystem::createWithFile("effects/lost.plist"));
}

}  // namespace
