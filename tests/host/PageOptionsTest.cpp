#include "host/PageOptions.h"

#include <gtest/gtest.h>

namespace host {
namespace {

TEST(PageOptions, ReadsTheFourOptionsOfThePage) {
    const PageOptionsResult r = parsePageOptions(
        {{"lang", "zh-TW"}, {"seed", "7"}, {"clock", "1767225600"}, {"frame", "1170x2532"}});
    EXPECT_TRUE(r.ignored.empty());
    EXPECT_EQ(r.options.language, "zh-TW");
    EXPECT_EQ(r.options.seed, 7u);
    EXPECT_EQ(r.options.clockEpoch, 1767225600);
    EXPECT_EQ(r.options.frameWidth, 1170);
    EXPECT_EQ(r.options.frameHeight, 2532);
}

TEST(PageOptions, LeavesOutWhatItDoesNotUnderstandAndKeepsTheRest) {
    struct Case {
        PageOption option;
        const char* reason;
    };
    const Case cases[] = {
        {{"seed", "-1"}, "option seed=-1 ignored: bad value for --seed: -1"},
        {{"clock", "soon"}, "option clock=soon ignored: bad value for --clock: soon"},
        {{"frame", "0x960"}, "option frame=0x960 ignored: bad value for --frame: 0x960"},
        {{"frame", "540"}, "option frame=540 ignored: bad value for --frame: 540"},
        {{"frame", "540x5000"},
         "option frame=540x5000 ignored: a frame side larger than 4096 pixels"},
        {{"data-dir", "/x"},
         "option data-dir=/x ignored: the page takes only lang, seed, clock and frame"},
        {{"headless", ""},
         "option headless= ignored: the page takes only lang, seed, clock and frame"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option.name + "=" + c.option.value);
        const PageOptionsResult r =
            parsePageOptions({{"seed", "3"}, {"frame", "390x844"}, c.option, {"lang", "en"}});
        EXPECT_EQ(r.ignored, std::vector<std::string>{c.reason});
        EXPECT_EQ(r.options.seed, 3u);
        EXPECT_EQ(r.options.frameWidth, 390);
        EXPECT_EQ(r.options.frameHeight, 844);
        EXPECT_EQ(r.options.language, "en");
        EXPECT_FALSE(r.options.headless || r.options.dataDir);
    }
}

TEST(PageOptions, ALaterOptionOfTheSameNameWins) {
    const PageOptionsResult r = parsePageOptions(
        {{"frame", "1170x2532"}, {"lang", "zh"}, {"frame", "540x960"}, {"lang", "en"}});
    EXPECT_EQ(r.options.frameWidth, 540);
    EXPECT_EQ(r.options.language, "en");
}

}  // namespace
}  // namespace host
