/*
 * Checks that the name label of a collection cell shrinks its type until the whole name fits on
 * one line of the given box. The parameterised test runs the gift and cat names of the catalogues
 * through one language and box size at a time, and a second label without a box measures the width
 * the text really needs. A last test pins down both ends of the rule: a short name keeps size 8
 * and a long one goes below it.
 */
#include "engine/nodes/Label.h"
#include "game/catalogue/GiftCatalogue.h"
#include "game/catalogue/PetCatalogue.h"
#include "game/shell/CollectionCell.h"
#include "game/shell/GameStyle.h"
#include "game/shell/TextTable.h"
#include "game/support/GameFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pl {
namespace {

// The width the name takes on one line at the size the label chose.
float lineWidth(const engine::Label& label) {
    // Made without a box, so its content size is that of the text itself. The label under test
    // reports its box instead, whatever it holds.
    auto measure = engine::Label::createWithTTF(label.string(), kGameFont, label.style().size);
    return measure ? measure->contentSize().width : 0;
}

struct NameCase {
    const char* language;
    float boxWidth;  // on the 180-point-wide portrait screen: cell 56, cell beside a book button 44
    float boxHeight;
};

class CellNameLabelTest : public ::testing::TestWithParam<NameCase> {};

// Every gift and cat name stays whole on one line inside its strip.
TEST_P(CellNameLabelTest, EveryCatalogueNameFitsOnOneLine) {
    support::GameFixture::Options options;
    options.language = GetParam().language;
    support::GameFixture game(options);
    std::vector<std::string> names;
    // The names are gathered while the fixture with the row's language is alive, and gift and cat
    // names go into one list because the same rule holds for both.
    for (const InfoDict& gift : giftDictionaryArray())
        names.push_back(localizedField(gift, "gName"));
    for (const InfoDict& pet : petDictionaryArrayLevel1())
        names.push_back(localizedField(pet, "petName"));

    const engine::Size box{GetParam().boxWidth, GetParam().boxHeight};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        auto label = cell::nameLabel(name, box);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->string(), name);
        // This equals the box even if the text were too wide, so the fit has to be checked
        // separately through lineWidth.
        EXPECT_EQ(label->contentSize(), box);
        EXPECT_LE(label->style().size, 8);
        EXPECT_LE(lineWidth(*label), box.width);
    }
}

INSTANTIATE_TEST_SUITE_P(Cells, CellNameLabelTest,
                         ::testing::Values(NameCase{"en", 56, 20}, NameCase{"en", 56, 15},
                                           NameCase{"en", 44, 15}, NameCase{"zh", 56, 20},
                                           NameCase{"zh", 44, 15}),
                         [](const auto& param) {
                             // The box is part of the test name because a language comes up more
                             // than once, and gtest needs unique names. The casts drop the decimal
                             // part, as a dot is not allowed there: the first row becomes en56x20.
                             return std::string(param.param.language) +
                                    std::to_string(static_cast<int>(param.param.boxWidth)) + "x" +
                                    std::to_string(static_cast<int>(param.param.boxHeight));
                         });

TEST(CellNameLabelSizeTest, AShortNameKeepsTheCellSize) {
    support::GameFixture game;
    auto label = cell::nameLabel("Bun", {56, 15});
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->style().size, 8);
    // The box is the same as for the short name, so the length of these 17 characters alone forces
    // the smaller type.
    auto longName = cell::nameLabel("Fish(Sagittarius)", {56, 15});
    ASSERT_NE(longName, nullptr);
    EXPECT_LT(longName->style().size, 8);
}

}  // namespace
}  // namespace pl
