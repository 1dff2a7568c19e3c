#include "host/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace host {
namespace {

CommandLineResult parse(std::vector<const char*> args) {
    args.insert(args.begin(), "purrloft2");
    return parseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, DefaultsMatchTheScriptedPlayInterface) {
    const Options o = parse({}).options;
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.frameWidth, 540);
    EXPECT_EQ(o.frameHeight, 960);
    EXPECT_FALSE(o.scriptPath || o.dataDir || o.assetsDir || o.language || o.seed || o.clockEpoch ||
                 o.settingsJournal);
}

TEST(CommandLine, ReadsEveryOption) {
    const CommandLineResult r =
        parse({"--headless", "--script", "-", "--data-dir", "/tmp/d", "--assets", "a", "--frame",
               "320x480", "--lang", "zh-TW", "--seed", "42", "--clock", "2147483000",
               "--settings-journal", "j.jsonl"});
    ASSERT_EQ(r.error, "");
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(*r.options.scriptPath, "-");
    EXPECT_EQ(*r.options.dataDir, "/tmp/d");
    EXPECT_EQ(*r.options.assetsDir, "a");
    EXPECT_EQ(r.options.frameWidth, 320);
    EXPECT_EQ(r.options.frameHeight, 480);
    EXPECT_EQ(*r.options.language, "zh-TW");
    EXPECT_EQ(*r.options.seed, 42u);
    EXPECT_EQ(*r.options.clockEpoch, 2147483000);
    EXPECT_EQ(*r.options.settingsJournal, "j.jsonl");
}

TEST(CommandLine, MuteStartsWithoutSound) {
    EXPECT_TRUE(parse({"--mute"}).options.muted);
    EXPECT_FALSE(parse({}).options.muted);
}

TEST(CommandLine, RefusesWhatItDoesNotUnderstand) {
    const std::vector<std::vector<const char*>> bad = {
        {"--frame", "540"}, {"--frame", "0x960"}, {"--frame", "axb"},
        {"--seed", "-1"},   {"--clock", "soon"},  {"--script"},
        {"--colour"},       {"--export"},         {"--export", "a.db", "--import", "b.db"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args[0]);
        EXPECT_NE(parse(args).error, "");
    }
}

// Carrying the progress plays nothing: an option of play beside it would be left unused.
TEST(CommandLine, TheTransferTakesOnlyTheDataFolder) {
    EXPECT_EQ(parse({"--import", "f.db", "--data-dir", "d"}).error, "");
    EXPECT_EQ(parse({"--data-dir", "d", "--export", "f.db"}).error, "");
    const std::vector<std::vector<const char*>> mixed = {
        {"--import", "f.db", "--script", "s.txt"},       {"--export", "f.db", "--headless"},
        {"--frame", "320x480", "--import", "f.db"},      {"--import", "f.db", "--mute"},
        {"--export", "f.db", "--settings-journal", "j"}, {"--import", "f.db", "--assets", "a"},
    };
    for (const auto& args : mixed) {
        SCOPED_TRACE(std::string(args[0]) + " " + args[2]);
        const std::string error = parse(args).error;
        EXPECT_NE(error.find("plays nothing and takes only --data-dir, not --"), std::string::npos)
            << error;
    }
}

// Frames the renderer cannot make, or buffers that would not fit in memory, are refused with the
// bound, not attempted.
TEST(CommandLine, RefusesFramesTooLargeToDraw) {
    struct Case {
        const char* frame;
        bool accepted;
    };
    const Case cases[] = {
        {"8192x4096", true},    {"4096x8192", true},  {"2160x3840", true},
        {"8193x100", false},    {"3x1000000", false}, {"65536x65536", false},
        {"46341x46341", false}, {"8192x4097", false}, {"99999999999x1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        const CommandLineResult r = parse({"--frame", c.frame});
        if (c.accepted) {
            EXPECT_EQ(r.error, "");
            EXPECT_EQ(
                std::to_string(r.options.frameWidth) + "x" + std::to_string(r.options.frameHeight),
                c.frame);
        } else {
            EXPECT_NE(r.error.find("too large"), std::string::npos) << r.error;
        }
    }
}

}  // namespace
}  // namespace host
