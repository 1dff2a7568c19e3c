// Every text the game shows, laid out at the widths and sizes the game lays it out at on every
// screen shape (and at more widths besides), breaks as each language is set.
#include "engine/base/Utf8.h"
#include "engine/render/TextRasterizer.h"
#include "engine/resource/PropertyList.h"
#include "engine/resource/Value.h"
#include "engine/scene/Director.h"
#include "game/catalogue/FoodCatalogue.h"
#include "game/catalogue/InfoDict.h"
#include "game/catalogue/PetCatalogue.h"
#include "game/catalogue/StoryCatalogue.h"
#include "game/shell/GameStyle.h"
#include "game/shell/KeptWords.h"
#include "game/shell/TextTable.h"
#include "game/story/PLStoryHouseScene.h"
#include "game/support/GameFixture.h"
#include "game/support/ScreenShapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace pl {
namespace {

// Set down here as a Chinese typesetter lists them, apart from the engine's own table.
const std::u32string kClosing = U"。，、！？；：」』）》】〉”’…～";
const std::u32string kOpening = U"「『（《【〈“‘";

bool isHan(char32_t c) {
    return c >= 0x4E00 && c <= 0x9FFF;
}

// A width and size at which the game lays text out.
struct Measure {
    float width;
    float size;
};

// The guides (a fifth of the width off, size 10), the story house's box (10 points in from
// each side, size 9), the recipe book (clear of its arrows, size 9) and the cooking result's
// banner (92, size 9) on every screen shape; and widths from 90 to 200 points besides.
std::vector<Measure> gameMeasures() {
    std::vector<Measure> measures{{92, 9}};
    for (const support::ScreenShape& shape : support::kScreenShapes) {
        const float scale = std::max(shape.width / 480.0f, shape.height / 320.0f);
        const float w = static_cast<float>(shape.width) / scale;
        measures.push_back({w / 1.3f, 10});
        measures.push_back({w - 20, 9});
        measures.push_back({w - 45, 9});
    }
    for (float width = 90; width <= 200; width += 10) measures.push_back({width, 9});
    return measures;
}

std::vector<std::string> textTable(const char* file) {
    std::vector<std::string> texts;
    const auto table = engine::loadPropertyList(engine::Director::get().fileUtils(), file);
    EXPECT_TRUE(table) << file;
    if (!table) return texts;
    for (const auto& [key, value] : *table) {
        if (value.type() != engine::Value::Type::String) continue;
        if (key == "cookSuccess") {
            for (const InfoDict& food : foodArray()) {
                texts.push_back(
                    fillPlaceholder(value.asString(), localizedField(food, "foodName")));
            }
        } else {
            texts.push_back(value.asString());
        }
    }
    return texts;
}

// Each line of each story as the story house shows it: the speaker's name and the player's in
// place of their markers.
std::vector<std::string> storyLines() {
    std::vector<std::string> lines;
    const std::string me = textForKey("storyMeName");
    auto add = [&](const std::vector<std::string>& texts, const std::vector<std::string>& pids) {
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const std::string pid = i < pids.size() ? pids[i] : "1";
            const std::string name = localizedField(petDicDataWithPid(std::stoi(pid)), "petName");
            lines.push_back(PLStoryHouseScene::replaceString(
                PLStoryHouseScene::replaceString(texts[i], "[ME]", me), "[PN]", name));
        }
    };
    for (const StoryData& story : storyDataArray()) {
        add(story.contentArray, story.contentPidArray);
        add(story.commentGoodArray, story.commentGoodPidArray);
        add(story.commentBadArray, story.commentBadPidArray);
    }
    return lines;
}

support::GameFixture::Options inLanguage(const char* language) {
    support::GameFixture::Options options;
    options.language = language;
    return options;
}

std::vector<std::string> everyText(const char* table) {
    std::vector<std::string> texts = textTable(table);
    for (const std::string& line : storyLines()) texts.push_back(line);
    for (const InfoDict& food : foodArray()) texts.push_back(localizedField(food, "cookDes"));
    return texts;
}

std::optional<engine::TextLayout> layOut(const std::string& text, Measure measure) {
    engine::TextStyle style;
    style.font = kGameFont;
    style.size = measure.size;
    style.maxLineWidth = measure.width;
    return engine::Director::get().textRasterizer().layOut(style, text);
}

// What a layout of Chinese text does that Chinese typesetting forbids; empty when nothing.
std::vector<std::string> chineseFaults(const std::string& text, const engine::TextLayout& layout,
                                       const std::vector<std::u32string>& words) {
    std::vector<std::string> faults;
    const std::u32string whole = engine::utf32Of(text);
    std::u32string joined;
    std::vector<std::size_t> breaks;  // where each line after the first begins in the text
    for (const auto& line : layout.lines) {
        if (!joined.empty()) breaks.push_back(joined.size());
        joined += engine::utf32Of(line.text);
    }
    if (joined != whole) faults.push_back("the lines do not make up the text");
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const std::u32string line = engine::utf32Of(layout.lines[i].text);
        if (line.empty()) continue;
        if (i > 0 && kClosing.find(line.front()) != std::u32string::npos) {
            faults.push_back("line " + std::to_string(i + 1) + " begins with closing punctuation");
        }
        if (i + 1 < layout.lines.size() && kOpening.find(line.back()) != std::u32string::npos) {
            faults.push_back("line " + std::to_string(i + 1) + " ends with opening punctuation");
        }
    }
    for (const std::size_t at : breaks) {
        if (at == 0 || at >= whole.size()) continue;
        if (whole[at - 1] >= U'0' && whole[at - 1] <= U'9' && isHan(whole[at])) {
            faults.push_back("a number is parted from what it counts");
        }
        for (const std::u32string& word : words) {
            for (std::size_t from = at > word.size() ? at - word.size() + 1 : 0; from < at;
                 ++from) {
                if (whole.compare(from, word.size(), word) == 0) {
                    faults.push_back("a word is broken at character " + std::to_string(at));
                }
            }
        }
    }
    if (layout.lines.size() > 1) {
        const std::u32string last = engine::utf32Of(layout.lines.back().text);
        const auto alone = std::count_if(last.begin(), last.end(), [](char32_t c) {
            return kClosing.find(c) == std::u32string::npos;
        });
        if (alone == 1) faults.push_back("the last line is one character");
    }
    return faults;
}

// Where a layout of English text breaks other than at a space; empty when nowhere.
std::vector<std::string> englishFaults(const std::string& text, const engine::TextLayout& layout) {
    std::vector<std::string> faults;
    std::size_t at = 0;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const std::string& line = layout.lines[i].text;
        if (text.compare(at, line.size(), line) != 0) {
            faults.push_back("line " + std::to_string(i + 1) + " is not the text's next part");
            break;
        }
        at += line.size();
        if (i + 1 == layout.lines.size()) break;
        if (at >= text.size() || text[at] != ' ') {
            faults.push_back("line " + std::to_string(i + 1) + " ends inside a word");
        }
        while (at < text.size() && text[at] == ' ') ++at;
    }
    return faults;
}

void expectLinesWithin(const engine::TextLayout& layout, Measure measure) {
    EXPECT_TRUE(layout.fits);
    for (const auto& line : layout.lines) EXPECT_LE(line.width, measure.width * 1.0001f);
}

TEST(KeptWordsTest, EveryChineseTextBreaksAsChineseIsSet) {
    support::GameFixture game(inLanguage("zh"));
    std::vector<std::u32string> words;
    for (const std::string& word : keptWords()) words.push_back(engine::utf32Of(word));
    const std::vector<std::string> texts = everyText("string_ch.xml");
    EXPECT_GT(texts.size(), 100u);
    for (const std::string& text : texts) {
        for (const Measure measure : gameMeasures()) {
            SCOPED_TRACE(testing::Message()
                         << text << " at " << measure.width << " size " << measure.size);
            const auto layout = layOut(text, measure);
            ASSERT_TRUE(layout);
            expectLinesWithin(*layout, measure);
            for (const std::string& fault : chineseFaults(text, *layout, words)) {
                std::string lines;
                for (const auto& line : layout->lines) lines += line.text + " | ";
                ADD_FAILURE() << fault << ": " << lines;
            }
        }
    }
}

TEST(KeptWordsTest, EveryEnglishTextBreaksAtSpacesOnly) {
    support::GameFixture game(inLanguage("en"));
    const std::vector<std::string> texts = everyText("string_en.xml");
    EXPECT_GT(texts.size(), 100u);
    for (const std::string& text : texts) {
        for (const Measure measure : gameMeasures()) {
            SCOPED_TRACE(testing::Message() << text << " at " << measure.width);
            const auto layout = layOut(text, measure);
            ASSERT_TRUE(layout);
            expectLinesWithin(*layout, measure);
            for (const std::string& fault : englishFaults(text, *layout)) ADD_FAILURE() << fault;
        }
    }
}

// Where they fit, the game's words and names stay on one line: in the guide of the kitchen,
// "巧克力" moves down whole rather than leave "巧克" behind.
TEST(KeptWordsTest, TheGamesWordsMoveDownWhole) {
    support::GameFixture game(inLanguage("zh"));
    const auto layout = layOut("购买牛奶、鸡蛋、白糖和巧克力，再烘焙或冰冻。", {110, 10});
    ASSERT_TRUE(layout);
    ASSERT_EQ(layout->lines.size(), 2u);
    EXPECT_EQ(layout->lines[0].text, "购买牛奶、鸡蛋、白糖和");
    const std::vector<std::string> words = keptWords();
    for (const char* expected : {"巧克力", "猫咪", "焦糖炖蛋", "Cream Brule", "Brown Sugar"}) {
        EXPECT_NE(std::find(words.begin(), words.end(), expected), words.end()) << expected;
    }
}

}  // namespace
}  // namespace pl
