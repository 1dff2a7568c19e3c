/*
 * Pins the cat records from petDictionaryArrayLevel1 and petDicDataWithPid. Two placeholders, pids
 * 10000 and 0, come first, then pids 1 to 25 in ascending order, so cat n is at index n + 1. Tests
 * that concern named cats filter the placeholders out by pid, because pid 0 has empty names and no
 * tips. Level and animation tables are rebuilt from the list and compared whole, so a cat missing
 * from them or wrongly added fails as well.
 */
#include "game/catalogue/PetCatalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace pl {
namespace {

TEST(PetCatalogueTest, PlaceholdersFirstThenPidsAscending) {
    const std::vector<InfoDict> pets = petDictionaryArrayLevel1();
    ASSERT_EQ(pets.size(), 27u);
    EXPECT_EQ(pets[0].stringValue("pid"), "10000");
    EXPECT_EQ(pets[1].stringValue("pid"), "0");
    for (int pid = 1; pid <= 25; ++pid) {
        // Skips the two placeholders: pid 1 is at index 2 and pid 25 at index 26.
        EXPECT_EQ(pets[static_cast<std::size_t>(pid) + 1].intValue("pid"), pid);
    }
}

// Finding a cat by its pid is the rule of every catalogue (CatalogueLookupTest).
TEST(PetCatalogueTest, TextsAndPicturesOfSomeCats) {
    const std::vector<InfoDict> pets = petDictionaryArrayLevel1();
    ASSERT_EQ(pets.size(), 27u);
    const InfoDict& brownSugar = pets[2];
    EXPECT_EQ(brownSugar.stringValue("petURL"), "pet/cat0A.png");
    EXPECT_EQ(brownSugar.stringValue("petName"), "黑糖");
    EXPECT_EQ(brownSugar.stringValue("petNameEn"), "Brown Sugar");
    EXPECT_EQ(brownSugar.stringValue("restTip"), "1，2，3!Exercise!");
    EXPECT_EQ(brownSugar.intValue("petWidth"), 160);

    // Index 24 is pid 23 and index 26 is pid 25.
    EXPECT_EQ(pets[24].stringValue("restTip"), "left or right？");
    EXPECT_EQ(pets[26].stringValue("petNameEn"), "Fish(Sagittarius)");
    EXPECT_EQ(pets[0].stringValue("petURL"), "pet/catMirelo.png");
}

TEST(PetCatalogueTest, PlaceholderZeroHasNoNamesAndNoTips) {
    const InfoDict empty = petDicDataWithPid(0);
    EXPECT_EQ(empty.stringValue("petURL"), "pet/catEmpty.png");
    EXPECT_EQ(empty.intValue("petLevel"), 1);
    // The name keys exist with empty text, while the tip and animation keys are absent. Both read
    // as "", so has is needed to tell them apart.
    EXPECT_TRUE(empty.has("petName"));
    EXPECT_EQ(empty.stringValue("petName"), "");
    EXPECT_EQ(empty.stringValue("petNameEn"), "");
    EXPECT_FALSE(empty.has("restTip"));
    EXPECT_FALSE(empty.has("restTipEn"));
    EXPECT_FALSE(empty.has("petSportURL"));
}

TEST(PetCatalogueTest, LevelsOfTheNamedCats) {
    const std::map<int, std::vector<int>> pidsByLevel = {
        {1, {1, 2, 7, 9, 13, 14, 15, 16}},
        {2, {5, 6}},
        {3, {3, 4, 8, 10, 11, 18, 19, 20, 21}},
        {4, {17, 24, 25}},
        {5, {12, 22, 23}},
    };
    std::map<int, std::vector<int>> found;
    for (const InfoDict& pet : petDictionaryArrayLevel1()) {
        const int pid = pet.intValue("pid");
        if (pid >= 1 && pid <= 25) {
            // Pids are appended in list order, so the expected vectors must be ascending.
            found[pet.intValue("petLevel")].push_back(pid);
        }
    }
    EXPECT_EQ(found, pidsByLevel);
}

TEST(PetCatalogueTest, IdleAnimationsAndTheirFrameCounts) {
    const std::map<int, int> framesByPid = {{1, 15}, {4, 24},  {6, 20},  {8, 28},
                                            {9, 32}, {13, 23}, {17, 22}, {21, 6}};
    std::map<int, int> found;
    for (const InfoDict& pet : petDictionaryArrayLevel1()) {
        // The animation and its frame count come as a pair; a cat has both keys or neither.
        EXPECT_EQ(pet.has("petSportURL"), pet.has("petSportCount"));
        if (pet.has("petSportURL")) {
            found[pet.intValue("pid")] = pet.intValue("petSportCount");
        }
    }
    EXPECT_EQ(found, framesByPid);
    EXPECT_EQ(petDicDataWithPid(13).stringValue("petSportURL"), "catsport/sportCat2D.plist");
    EXPECT_EQ(petDicDataWithPid(17).stringValue("petSportURL"), "catsport/sportCat2H.plist");
}

TEST(PetCatalogueTest, EveryNamedCatHasBothNamesAndTips) {
    for (const InfoDict& pet : petDictionaryArrayLevel1()) {
        const int pid = pet.intValue("pid");
        // Leaves out pids 0 and 10000, which are not held to these rules.
        if (pid < 1 || pid > 25) {
            continue;
        }
        SCOPED_TRACE(pid);
        for (const char* key : {"petURL", "petName", "petNameEn", "restTip", "restTipEn"}) {
            // A missing key also reads as "", so this catches absent and empty texts alike.
            EXPECT_NE(pet.stringValue(key), "") << key;
        }
        const int width = pet.intValue("petWidth");
        EXPECT_TRUE(width == 150 || width == 160 || width == 170 || width == 180) << width;
    }
}

TEST(PetCatalogueTest, ChangingAReturnedRecordLeavesLaterCallsAlone) {
    std::vector<InfoDict> pets = petDictionaryArrayLevel1();
    // Index 2 is pid 1, the cat that is read again below, both from here and through
    // petDicDataWithPid.
    pets[2].set("petLevel", "5");
    pets.pop_back();
    InfoDict cat = petDicDataWithPid(1);
    cat.set("petURL", "changed.png");

    EXPECT_EQ(petDictionaryArrayLevel1().size(), 27u);
    EXPECT_EQ(petDicDataWithPid(1).intValue("petLevel"), 1);
    EXPECT_EQ(petDicDataWithPid(1).stringValue("petURL"), "pet/cat0A.png");
}

}  // namespace
}  // namespace pl
