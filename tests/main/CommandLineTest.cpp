#include "main/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace desktop {
namespace {

CommandLineResult parse(std::vector<const char*> args) {
    // Index 0 of an argument vector is the program's name, so the tests list just what follows it.
    args.insert(args.begin(), "purrloft2");
    return parseCommandLine(static_cast<int>(args.size()), args.data());
}

TEST(CommandLine, DefaultsMatchTheScriptedPlayInterface) {
    const Options o = parse({}).options;
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.frameWidth, 540);
    EXPECT_EQ(o.frameHeight, 960);
    // These options are optionals; leaving them unset lets the caller tell an absent option from a
    // given one.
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
    // A lone dash is taken as the option's value, not as another option.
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
        {"--frame", "540"},  {"--frame", "0x960"}, {"--frame", "axb"}, {"--seed", "-1"},
        {"--clock", "soon"}, {"--script"},         {"--colour"},
    };
    for (const auto& args : bad) {
        SCOPED_TRACE(args[0]);
        EXPECT_NE(parse(args).error, "");
    }
}

}  // namespace
}  // namespace desktop
