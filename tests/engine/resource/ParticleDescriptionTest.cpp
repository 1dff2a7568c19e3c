/*
 * Checks how a particle effect plist is turned into an engine::ParticleDescription. A test writes
 * a plist into a temporary folder, loads it by its relative path through FileUtils and compares
 * fields of the optional that comes back. The tests keep two outcomes apart: an absent file gives
 * no description, while a present file that is sparse or cut short gives one whose unread fields
 * are zero. Others cover number conversion, the limits put on extreme values, and the cap on the
 * particle count together with its message on stderr.
 */
#include "engine/resource/FileUtils.h"
#include "engine/resource/ParticleDescription.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Every key with a distinct value, so that a key read into the wrong field shows.
const std::vector<std::pair<std::string, float>> kKeys = {
    {"maxParticles", 120},
    {"duration", -1},
    {"emitterType", 1},
    {"angle", 90},
    {"angleVariance", 10},
    {"speed", 50},
    {"speedVariance", 5},
    {"gravityx", 3},
    {"gravityy", -30},
    {"radialAcceleration", 4},
    {"radialAccelVariance", 6},
    {"tangentialAcceleration", 7},
    {"tangentialAccelVariance", 8},
    {"particleLifespan", 2},
    {"particleLifespanVariance", 0.5},
    {"startParticleSize", 32},
    {"startParticleSizeVariance", 9},
    {"finishParticleSize", 11},
    {"finishParticleSizeVariance", 12},
    {"rotationStart", 13},
    {"rotationStartVariance", 14},
    {"rotationEnd", 15},
    {"rotationEndVariance", 16},
    {"startColorRed", 0.1f},
    {"startColorGreen", 0.2f},
    {"startColorBlue", 0.3f},
    {"startColorAlpha", 0.4f},
    {"startColorVarianceRed", 0.11f},
    {"startColorVarianceGreen", 0.12f},
    {"startColorVarianceBlue", 0.13f},
    {"startColorVarianceAlpha", 0.14f},
    {"finishColorRed", 0.5f},
    {"finishColorGreen", 0.6f},
    {"finishColorBlue", 0.7f},
    {"finishColorAlpha", 0.8f},
    {"finishColorVarianceRed", 0.21f},
    {"finishColorVarianceGreen", 0.22f},
    {"finishColorVarianceBlue", 0.23f},
    {"finishColorVarianceAlpha", 0.24f},
    {"sourcePositionVariancex", 17},
    {"sourcePositionVariancey", 18},
    {"maxRadius", 19},
    {"maxRadiusVariance", 20},
    {"minRadius", 21},
    {"rotatePerSecond", 22},
    {"rotatePerSecondVariance", 23},
    {"blendFuncSource", 770},
    {"blendFuncDestination", 1},
};

// Wraps the keys and the raw text of extra in one plist dictionary. Nothing is escaped, so extra
// has to be empty or hold complete key and value elements; a lone key would change what the reader
// pairs up.
std::string describe(const std::vector<std::pair<std::string, float>>& keys,
                     const std::string& extra) {
    std::string body;
    for (const auto& [key, value] : keys) {
        // std::to_string writes six decimals, so 0.11f goes out as 0.110000 and reads back as the
        // same float. Whole numbers are written as reals too: maxParticles becomes 120.000000, so
        // the integer fields are also shown to accept a real element.
        body += "<key>" + key + "</key><real>" + std::to_string(value) + "</real>";
    }
    return "<plist version=\"1.0\"><dict>" + body + extra + "</dict></plist>";
}

class ParticleDescriptionTest : public ::testing::Test {
protected:
    // The folder has to be declared before files, because files is built from its path and members
    // are constructed in order of declaration.
    support::TemporaryFolder tree;
    engine::FileUtils files{tree.path()};
};

TEST_F(ParticleDescriptionTest, ReadsEveryKey) {
    // The plist sits in a subfolder so that the relative picture name has something to climb out
    // of. No star.png is written, so the load must succeed without the picture being there.
    tree.write("effects/stars.plist",
               describe(kKeys, "<key>textureFileName</key><string>../pics/star.png</string>"));
    const auto d = engine::ParticleDescription::load(files, "effects/stars.plist");
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->maxParticles, 120);
    EXPECT_FLOAT_EQ(d->duration, -1);
    EXPECT_EQ(d->emitterType, 1);
    EXPECT_FLOAT_EQ(d->angle, 90);
    EXPECT_FLOAT_EQ(d->angleVariance, 10);
    EXPECT_FLOAT_EQ(d->speed, 50);
    EXPECT_FLOAT_EQ(d->speedVariance, 5);
    // Two separate keys, gravityx and gravityy, meet in one vector; distinct values and signs
    // would show a swap. The source position variance is checked the same way.
    EXPECT_EQ(d->gravity, engine::Vec2(3, -30));
    EXPECT_FLOAT_EQ(d->radialAcceleration, 4);
    EXPECT_FLOAT_EQ(d->radialAccelVariance, 6);
    EXPECT_FLOAT_EQ(d->tangentialAcceleration, 7);
    EXPECT_FLOAT_EQ(d->tangentialAccelVariance, 8);
    EXPECT_FLOAT_EQ(d->particleLifespan, 2);
    EXPECT_FLOAT_EQ(d->particleLifespanVariance, 0.5f);
    EXPECT_FLOAT_EQ(d->startParticleSize, 32);
    EXPECT_FLOAT_EQ(d->startParticleSizeVariance, 9);
    EXPECT_FLOAT_EQ(d->finishParticleSize, 11);
    EXPECT_FLOAT_EQ(d->finishParticleSizeVariance, 12);
    EXPECT_FLOAT_EQ(d->rotationStart, 13);
    EXPECT_FLOAT_EQ(d->rotationStartVariance, 14);
    EXPECT_FLOAT_EQ(d->rotationEnd, 15);
    EXPECT_FLOAT_EQ(d->rotationEndVariance, 16);
    EXPECT_EQ(d->startColor, (engine::Color4F{0.1f, 0.2f, 0.3f, 0.4f}));
    EXPECT_EQ(d->startColorVariance, (engine::Color4F{0.11f, 0.12f, 0.13f, 0.14f}));
    EXPECT_EQ(d->finishColor, (engine::Color4F{0.5f, 0.6f, 0.7f, 0.8f}));
    EXPECT_EQ(d->finishColorVariance, (engine::Color4F{0.21f, 0.22f, 0.23f, 0.24f}));
    EXPECT_EQ(d->sourcePositionVariance, engine::Vec2(17, 18));
    EXPECT_FLOAT_EQ(d->maxRadius, 19);
    EXPECT_FLOAT_EQ(d->maxRadiusVariance, 20);
    EXPECT_FLOAT_EQ(d->minRadius, 21);
    EXPECT_FLOAT_EQ(d->rotatePerSecond, 22);
    EXPECT_FLOAT_EQ(d->rotatePerSecondVariance, 23);
    EXPECT_EQ(d->blendFuncSource, 770);
    EXPECT_EQ(d->blendFuncDestination, 1);
    // The picture name is resolved against the folder of the plist: effects/ joined with
    // ../pics/star.png collapses to pics/star.png.
    EXPECT_EQ(d->texturePath, "pics/star.png");
    // 120 particles over a lifespan of 2 give 60 per second. The lifespan variance of 0.5 plays no
    // part in the expected rate.
    EXPECT_FLOAT_EQ(d->emissionRate(), 60);
}

TEST_F(ParticleDescriptionTest, MissingKeysReadAsZero) {
    tree.write("sparse.plist", describe({{"maxParticles", 10}}, ""));
    // The text stops after a key, with neither a value nor closing tags. It has to behave like a
    // file without keys, not like a missing file.
    tree.write("broken.plist", "<plist><dict><key>maxParticles</key>");
    // The checks shared by both files leave out maxParticles, the one key that sparse.plist does
    // set.
    for (const char* path : {"sparse.plist", "broken.plist"}) {
        SCOPED_TRACE(path);
        const auto d = engine::ParticleDescription::load(files, path);
        ASSERT_TRUE(d.has_value());
        EXPECT_FLOAT_EQ(d->duration, 0);
        EXPECT_FLOAT_EQ(d->particleLifespan, 0);
        EXPECT_EQ(d->startColor, (engine::Color4F{0, 0, 0, 0}));
        EXPECT_EQ(d->gravity, engine::Vec2());
        EXPECT_EQ(d->blendFuncSource, 0);
        EXPECT_TRUE(d->texturePath.empty());
        // With a lifespan of zero the rate must be 0. A plain division for sparse.plist would be
        // 10 / 0 and give infinity.
        EXPECT_FLOAT_EQ(d->emissionRate(), 0);
    }
}

TEST_F(ParticleDescriptionTest, IntegerAndStringValuesReadAsNumbers) {
    // The element types differ from the field types on purpose: a string for the integer count and
    // an integer for the float lifespan. The plist lies at the root of the tree, so its picture
    // name has no folder to gain and stays spark.png.
    tree.write("mixed.plist",
               "<plist><dict><key>maxParticles</key><string>40</string>"
               "<key>particleLifespan</key><integer>4</integer>"
               "<key>textureFileName</key><string>spark.png</string></dict></plist>");
    const auto d = engine::ParticleDescription::load(files, "mixed.plist");
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->maxParticles, 40);
    EXPECT_FLOAT_EQ(d->particleLifespan, 4);
    EXPECT_EQ(d->texturePath, "spark.png");
}

// A description from outside is kept within what can be drawn: a count asked of the allocator
// whole once aborted the catch, and a million particles slowed it to a crawl.
TEST_F(ParticleDescriptionTest, HostileValuesAreKeptWithinBounds) {
    using engine::ParticleDescription;
    struct Case {
        const char* key;
        const char* value;  // as the plist writes it
        // A pointer to member lets each row name the field it checks. It accepts float fields
        // only, so the integer maxParticles can't be a row here.
        float ParticleDescription::*field;
        float expected;
    };
    // Finite values are moved to the nearest limit: a lifespan of 1e30 becomes 60 and one of -5
    // becomes 0. For finishParticleSize the lower limit is -1, so -1 passes unchanged and -7 is
    // raised to it. Values that are not finite become 0 instead of a limit, as nan and inf show.
    // An angle of 7200 is kept, so angles are not wrapped to one turn.
    const Case cases[] = {
        {"particleLifespan", "<real>1e30</real>", &ParticleDescription::particleLifespan, 60},
        {"particleLifespan", "<real>-5</real>", &ParticleDescription::particleLifespan, 0},
        {"startParticleSize", "<real>1e9</real>", &ParticleDescription::startParticleSize, 512},
        {"finishParticleSize", "<real>-1</real>", &ParticleDescription::finishParticleSize, -1},
        {"finishParticleSize", "<real>-7</real>", &ParticleDescription::finishParticleSize, -1},
        {"speed", "<real>-1e20</real>", &ParticleDescription::speed, -10000},
        {"maxRadius", "<real>nan</real>", &ParticleDescription::maxRadius, 0},
        {"angle", "<real>inf</real>", &ParticleDescription::angle, 0},
        {"angle", "<real>7200</real>", &ParticleDescription::angle, 7200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value);
        // The same file name is written again for each case, so load has to read the disk on each
        // call; a result remembered by path would fail from the second case on.
        tree.write("hostile.plist", "<plist><dict><key>" + std::string(c.key) + "</key>" + c.value +
                                        "</dict></plist>");
        const auto d = ParticleDescription::load(files, "hostile.plist");
        ASSERT_TRUE(d.has_value());
        EXPECT_FLOAT_EQ((*d).*c.field, c.expected);
    }
}

TEST_F(ParticleDescriptionTest, ParticleCountsAreCappedWithALogLine) {
    struct Case {
        const char* value;
        int expected;
    };
    // The second value is the largest signed 64-bit integer. Cut down to 32 bits before the cap it
    // would turn into -1 and end as 0, so the expected 1000 requires the cap to come before the
    // narrowing. The value 1000 itself is allowed and must not be logged.
    const Case cases[] = {
        {"2147483647", 1000}, {"9223372036854775807", 1000},
        {"1000000", 1000},    {"-40", 0},
        {"1000", 1000},       {"36", 36},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        tree.write("count.plist", "<plist><dict><key>maxParticles</key><integer>" +
                                      std::string(c.value) +
                                      "</integer><key>particleLifespan</key><real>0.4</real>"
                                      "</dict></plist>");
        ::testing::internal::CaptureStderr();
        const auto d = engine::ParticleDescription::load(files, "count.plist");
        // The capture ends before the first ASSERT. An early return with the capture still open
        // would break the next CaptureStderr, as googletest allows one at a time.
        const std::string log = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->maxParticles, c.expected);
        // Compares two truths: the log names maxParticles exactly when the count was changed. For
        // -40 the expected text is 0, which differs, so a message is due; for 36 the texts match
        // and the log must not mention the key. This relies on the case values being written
        // without leading zeros or spaces.
        EXPECT_EQ(log.find("maxParticles") != std::string::npos,
                  std::to_string(c.expected) != c.value)
            << log;
    }
}

TEST_F(ParticleDescriptionTest, MissingFileGivesNothing) {
    // An absent file is the case that gives an empty optional; broken.plist above still gives a
    // description full of zeros.
    EXPECT_FALSE(engine::ParticleDescription::load(files, "effects/none.plist").has_value());
}

}  // namespace
