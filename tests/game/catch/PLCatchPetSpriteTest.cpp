/*
 * Checks the cat of the catch game without its scene: where its picture and bar stand, which name
 * it shows, and what a hit does to the number, sound, tilt and bar. addCat boots an engine and
 * puts one cat on a plain scene, and the tests call the effects directly with touches made by
 * hand. The first number given to an effect is the hit count so far, not an increase, and the
 * second is the damage to show.
 */
#include "engine/input/Touch.h"
#include "engine/nodes/Label.h"
#include "engine/scene/Scene.h"
#include "game/catch/CatchFixture.h"
#include "game/catch/PLCatchLifeSprite.h"
#include "game/catch/PLCatchPetSprite.h"
#include "support/NodeSearch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pl {
namespace {

class CatchPetSpriteTest : public CatchFixture {
protected:
    // Boots anew, which destroys the engine of an earlier call, so a cat from that call must no
    // longer be used.
    PLCatchPetSprite& addCat(int pid, int lifeTotal, const std::string& language = "en") {
        boot(language);
        engine::Scene& scene = pushPlainScene();
        auto cat = PLCatchPetSprite::create();
        EXPECT_TRUE(cat->initWithPid(pid, lifeTotal));
        PLCatchPetSprite& added = *cat;
        scene.addChild(std::move(cat), 40);
        return added;
    }

    engine::Touch touchAt(engine::Vec2 point) {
        engine::Touch touch;
        touch.location = point;
        return touch;
    }

    std::vector<engine::Label*> numbers(PLCatchPetSprite& cat) {
        std::vector<engine::Label*> found;
        for (engine::Label* label : support::findAll<engine::Label>(cat)) {
            // Labels deeper down, such as the name inside the life bar, are left out, so what
            // remains are the hit numbers.
            if (label->parent() == &cat) found.push_back(label);
        }
        return found;
    }
};

TEST_F(CatchPetSpriteTest, StandsInTheMiddleWithItsBarAboveThePicture) {
    PLCatchPetSprite& cat = addCat(3, 40);
    const VisibleArea a = area();
    EXPECT_EQ(cat.tag(), 3);
    // The picture is a square of half the visible width. The cat is 40 points taller, and the
    // picture's centre at a quarter of the width plus 20 leaves 20 of them below it and 20 above.
    // The bar starts another 20 points above that box.
    EXPECT_EQ(cat.contentSize(), (engine::Size{a.w / 2, a.w / 2 + 40}));
    EXPECT_EQ(cat.position(), (engine::Vec2{a.ox + a.w / 2, a.oy + a.h / 2 + 30}));
    ASSERT_NE(cat.picture(), nullptr);
    EXPECT_EQ(cat.picture()->pictureName(), "pet/cat2C.png");
    EXPECT_EQ(cat.picture()->contentSize(), (engine::Size{a.w / 2, a.w / 2}));
    EXPECT_EQ(cat.picture()->position(), (engine::Vec2{a.w / 4, a.w / 4 + 20}));
    ASSERT_NE(cat.lifeBar(), nullptr);
    EXPECT_EQ(cat.lifeBar()->position(), (engine::Vec2{0, a.w / 2 + 60}));
    EXPECT_EQ(cat.lifeBar()->localZOrder(), 50);
    EXPECT_EQ(cat.lifeBar()->lifeTotal(), 40);
}

TEST_F(CatchPetSpriteTest, ACatOutsideTheCatalogueHasNoPictureButItsBarInPlace) {
    PLCatchPetSprite& cat = addCat(9999, 50);
    EXPECT_EQ(cat.picture(), nullptr);
    ASSERT_NE(cat.lifeBar(), nullptr);
    EXPECT_EQ(cat.lifeBar()->position(), (engine::Vec2{0, area().w / 2 + 60}));
    ASSERT_NE(cat.lifeBar()->nameLabel(), nullptr);
    EXPECT_EQ(*cat.lifeBar()->nameLabel()->text(), "");
    // Both effects normally tilt the picture, which is null here. They have to do without it and
    // still move the bar.
    cat.hitEffect(touchAt(cellCentre(0, 0)), 1, 1);
    cat.recoverEffect();
    EXPECT_EQ(cat.currentLifeCount(), 1);
}

TEST_F(CatchPetSpriteTest, TheNameFollowsTheDeviceLanguage) {
    struct Case {
        const char* language;
        const char* name;
    };
    // The last case shows that a region after the language code still gives the Chinese name.
    for (const Case& c : {Case{"en", "Bun"}, Case{"zh", "包子"}, Case{"zh-TW", "包子"}}) {
        SCOPED_TRACE(c.language);
        PLCatchPetSprite& cat = addCat(3, 20, c.language);
        ASSERT_NE(cat.lifeBar()->nameLabel(), nullptr);
        EXPECT_EQ(*cat.lifeBar()->nameLabel()->text(), c.name);
    }
}

TEST_F(CatchPetSpriteTest, AHitPopsARisingNumberThatFadesAway) {
    PLCatchPetSprite& cat = addCat(3, 20);
    cat.hitEffect(touchAt(cellCentre(0, 0)), 1, 1);
    auto shown = numbers(cat);
    ASSERT_EQ(shown.size(), 1u);
    engine::Label& number = *shown[0];
    EXPECT_EQ(number.string(), "+1");
    EXPECT_EQ(number.style().font, "Helvetica");
    EXPECT_TRUE(number.style().bold);
    EXPECT_FLOAT_EQ(number.style().size, 20);
    EXPECT_EQ(number.localZOrder(), 40);
    const engine::Vec2 start{cat.contentSize().width * 0.75f, cat.contentSize().height - 20};
    EXPECT_EQ(number.position(), start);
    // No component reaches 250, so the number cannot come out white.
    for (int component : {number.color().r, number.color().g, number.color().b}) {
        EXPECT_LT(component, 250);
    }

    // A quarter of a second in, the number is on its way up and partly faded. By 0.55 seconds it
    // must have left the cat's children, not merely be invisible.
    game().advance(0.25);
    EXPECT_GT(number.position().y, start.y);
    EXPECT_LT(number.opacity(), 255);
    game().advance(0.3);
    EXPECT_TRUE(numbers(cat).empty());
}

TEST_F(CatchPetSpriteTest, NoDamageShowsNoNumberButStillPlaysTiltsAndFills) {
    PLCatchPetSprite& cat = addCat(3, 20);
    // A damage of 0 holds back the number alone. The tone comes from column 1, row 2: 1 x 4 + 2 =
    // 6.
    cat.damageEffect(touchAt(cellCentre(1, 2)), 4, 0);
    EXPECT_TRUE(numbers(cat).empty());
    EXPECT_EQ(effectFiles().back(), "music/tap6.mp3");
    EXPECT_FLOAT_EQ(cat.picture()->rotation(), -8);
    EXPECT_EQ(cat.currentLifeCount(), 4);
}

TEST_F(CatchPetSpriteTest, TheTiltIsSetNotAdded) {
    PLCatchPetSprite& cat = addCat(3, 20);
    cat.hitEffect(touchAt(cellCentre(0, 0)), 1, 1);
    cat.hitEffect(touchAt(cellCentre(0, 0)), 2, 1);
    // Two hits without a release leave -8, not -16.
    EXPECT_FLOAT_EQ(cat.picture()->rotation(), -8);
    cat.recoverEffect();
    EXPECT_FLOAT_EQ(cat.picture()->rotation(), 0);
}

TEST_F(CatchPetSpriteTest, ToneIndicesPastThirtyFallBackToThePlainHit) {
    // The tone index is column x 4 + row, and the column is not cut to the four of the grid: 7 x 4
    // + 3 = 31 has no tone, while 7 x 4 + 2 = 30 still has one.
    PLCatchPetSprite& cat = addCat(3, 20);
    // Far outside the visible area: column 7, row 3 gives index 31.
    cat.hitEffect(touchAt({area().ox + 7.5f * area().w / 4, area().oy + 3.5f * area().h / 7}), 1,
                  1);
    EXPECT_EQ(effectFiles().back(), "catch/catchHit.mp3");
    // Column 7, row 2: index 30, the last tone.
    cat.hitEffect(touchAt({area().ox + 7.5f * area().w / 4, area().oy + 2.5f * area().h / 7}), 2,
                  1);
    EXPECT_EQ(effectFiles().back(), "music/tap30.mp3");
}

TEST_F(CatchPetSpriteTest, AFullBarStaysFull) {
    PLCatchPetSprite& cat = addCat(3, 20);
    // Hits 21 to 30 go past the total of 20 and must leave the bar where it is.
    for (int hit = 1; hit <= 30; ++hit) cat.hitEffect(touchAt(cellCentre(0, 0)), hit, 1);
    EXPECT_EQ(cat.currentLifeCount(), 20);
}

}  // namespace
}  // namespace pl
