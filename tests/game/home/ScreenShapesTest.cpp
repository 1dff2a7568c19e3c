// The home page on every shape of screen a phone or a tablet has, from 3:4 to 9:21: every
// visiting cat stands wholly on the screen, clear of the buttons, and a tap on a button does
// that button's one thing.
#include "engine/input/PressListener.h"
#include "engine/scene/Director.h"
#include "game/book/PLBookScene.h"
#include "game/catch/PLCatchScene.h"
#include "game/cooking/PLCookingScene.h"
#include "game/gift/PLGiftScene.h"
#include "game/home/HomeGarden.h"
#include "game/home/PLBellButton.h"
#include "game/home/PLCatShowItem.h"
#include "game/home/PLFoodButton.h"
#include "game/home/PLGiftButton.h"
#include "game/home/PLHomeBookButton.h"
#include "game/home/PLHomePageScene.h"
#include "game/home/PLSettingsButton.h"
#include "game/shell/TimeStamps.h"
#include "game/shell/VisibleArea.h"
#include "game/story/PLStoryHouseScene.h"
#include "game/support/GameFixture.h"
#include "game/support/ScreenShapes.h"
#include "game/support/WorldCentre.h"
#include "platform/Services.h"
#include "support/NodeSearch.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace pl {
namespace {

// The ten places, from the highest up, with the widest cats of the catalogue at the top.
constexpr int kPlacesHighFirst[] = {1, 8, 10, 7, 9, 6, 3, 5, 2, 4};
constexpr int kCatsWidestFirst[] = {3, 17, 18, 8, 1, 2, 4, 5, 6, 7};

class ScreenShapeTest : public testing::TestWithParam<support::ScreenShape> {
protected:
    ScreenShapeTest() : game_(options()) {
        homegarden::markHomePageSeen();
        const std::int32_t now = nowTimeStamp();
        // Every place taken for the whole test, and no newcomer due.
        for (std::size_t i = 0; i < std::size(kPlacesHighFirst); ++i) {
            homegarden::putCatVisiting(kCatsWidestFirst[i], now, 100000, kPlacesHighFirst[i]);
        }
        homegarden::setLastArrivalPass(now);
        home_ = &homegarden::runHomePage(game_);
    }
    static support::GameFixture::Options options() {
        support::GameFixture::Options result;
        result.frameWidth = GetParam().width;
        result.frameHeight = GetParam().height;
        return result;
    }

    std::vector<engine::Node*> buttons() {
        return {home_->giftButton1(),
                home_->giftButton2(),
                home_->foodButton(),
                support::find<PLBellButton>(*home_),
                support::find<PLHomeBookButton>(*home_),
                support::find<PLSettingsButton>(*home_)};
    }

    support::GameFixture game_;
    PLHomePageScene* home_ = nullptr;
};

bool contains(const engine::Rect& outer, const engine::Rect& inner) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() &&
           inner.minY() >= outer.minY() && inner.maxY() <= outer.maxY();
}

std::string describe(const engine::Rect& r) {
    return "(" + std::to_string(r.minX()) + ", " + std::to_string(r.minY()) + ") to (" +
           std::to_string(r.maxX()) + ", " + std::to_string(r.maxY()) + ")";
}

TEST_P(ScreenShapeTest, EveryCatStandsOnTheScreenClearOfEveryButton) {
    const VisibleArea area = VisibleArea::current();
    const engine::Rect screen{area.ox, area.oy, area.w, area.h};
    const std::vector<PLCatShowItem*> cats = homegarden::catItems(*home_);
    ASSERT_EQ(cats.size(), std::size(kPlacesHighFirst));
    for (const PLCatShowItem* cat : cats) {
        SCOPED_TRACE("cat " + std::to_string(cat->tag()));
        ASSERT_NE(cat->catSprite(), nullptr);
        const engine::Rect drawn = engine::worldTouchBox(*cat->catSprite());
        EXPECT_TRUE(contains(screen, drawn)) << describe(drawn) << " on " << describe(screen);
        for (const engine::Node* button : buttons()) {
            ASSERT_NE(button, nullptr);
            const engine::Rect box = engine::worldTouchBox(*button);
            EXPECT_FALSE(box.intersects(drawn)) << describe(drawn) << " under the "
                                                << button->typeName() << " at " << describe(box);
        }
    }
}

struct HomeTap {
    const char* name;
    std::function<engine::Node*(PLHomePageScene&)> target;
    std::function<bool(engine::Scene*)> opens;  // null: the screen stays, as for the bell
    const char* event;                          // the one analytics event it reports, or ""
};

template <class SceneClass>
std::function<bool(engine::Scene*)> opens() {
    return [](engine::Scene* scene) { return dynamic_cast<SceneClass*>(scene) != nullptr; };
}

std::vector<std::string> analyticsNames() {
    std::vector<std::string> names;
    for (const auto& event : platform::services().events().events()) {
        if (event.kind == platform::EventLog::Kind::Analytics) names.push_back(event.name);
    }
    return names;
}

TEST_P(ScreenShapeTest, ATapOnEachHomeButtonDoesThatButtonsOneThing) {
    const HomeTap taps[] = {
        {"gift slot 1", [](PLHomePageScene& h) { return h.giftButton1(); }, opens<PLGiftScene>(),
         "GiftButtonClick"},
        {"gift slot 2", [](PLHomePageScene& h) { return h.giftButton2(); }, opens<PLGiftScene>(),
         "GiftButtonClick"},
        {"food slot", [](PLHomePageScene& h) { return h.foodButton(); }, opens<PLCookingScene>(),
         ""},
        {"book", [](PLHomePageScene& h) { return support::find<PLHomeBookButton>(h); },
         opens<PLBookScene>(), "BookButtonClick"},
        {"bell", [](PLHomePageScene& h) { return support::find<PLBellButton>(h); }, nullptr,
         "BellButtonClick"},
        {"house", [](PLHomePageScene& h) { return h.houseSprite(); }, opens<PLStoryHouseScene>(),
         ""},
    };
    for (const HomeTap& tap : taps) {
        SCOPED_TRACE(tap.name);
        engine::Node* target = tap.target(*home_);
        ASSERT_NE(target, nullptr);
        const std::size_t eventsBefore = analyticsNames().size();
        const engine::Vec2 centre = support::worldCentre(*target);
        game_.tap(centre.x, centre.y);

        const auto& stack = game_.director().sceneStack();
        ASSERT_EQ(stack.size(), tap.opens ? 2u : 1u);
        if (tap.opens) {
            EXPECT_TRUE(tap.opens(game_.topScene()));
        }
        const std::vector<std::string> events = analyticsNames();
        const std::vector<std::string> reported(events.begin() + eventsBefore, events.end());
        EXPECT_EQ(reported,
                  *tap.event ? std::vector<std::string>{tap.event} : std::vector<std::string>{});
        if (tap.opens) {
            game_.director().popScene();
            game_.step();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapeTest, testing::ValuesIn(support::kScreenShapes),
                         [](const auto& shape) { return support::shapeName(shape.param); });

}  // namespace
}  // namespace pl
