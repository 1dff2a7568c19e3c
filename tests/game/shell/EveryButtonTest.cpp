// Every button of every screen, on every shape of screen from a 3:4 tablet to a 9:21 phone: a
// tap does that button's one thing with the button sound, and a finger that slides off before
// lifting does nothing, not even the sound.
#include "engine/nodes/MenuItemImage.h"
#include "engine/scene/Director.h"
#include "game/book/PLBookPreview.h"
#include "game/book/PLBookScene.h"
#include "game/book/PLCatBookItem.h"
#include "game/catch/PLCatchFailSprite.h"
#include "game/catch/PLCatchScene.h"
#include "game/cooking/PLCookFoodView.h"
#include "game/cooking/PLCookSuccess.h"
#include "game/cooking/PLCookingScene.h"
#include "game/gift/PLGiftDetailView.h"
#include "game/gift/PLGiftScene.h"
#include "game/gift/PLGiftShowItem.h"
#include "game/home/HomeGarden.h"
#include "game/home/PLHomePageScene.h"
#include "game/home/PLSettingsButton.h"
#include "game/home/PLSettingsPanel.h"
#include "game/home/SettingsRow.h"
#include "game/shell/PLToast.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/VisibleArea.h"
#include "game/story/PLStoryHouseScene.h"
#include "game/support/GameFixture.h"
#include "game/support/ScreenShapes.h"
#include "game/support/WorldCentre.h"
#include "platform/Services.h"
#include "platform/SettingsJson.h"
#include "support/NodeSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pl {
namespace {

using Game = support::GameFixture;

// Everything a stray tap could change: the screens, the saved progress, what was reported, and
// what the kitchen holds without saving it.
std::string fingerprint(Game& game) {
    const engine::Director& director = game.director();
    std::string state = std::to_string(director.sceneStack().size()) + " screens, top " +
                        game.topScene()->typeName() + "; " +
                        std::to_string(platform::services().events().events().size()) +
                        " events; " + platform::settingsToJson(game.settings().entries());
    if (auto* kitchen = dynamic_cast<PLCookingScene*>(game.topScene())) {
        state += "; page " + std::to_string(kitchen->recipeIndex()) + ", units";
        for (int row = 0; row < 4; ++row) {
            state += " " + std::to_string(kitchen->ingredientView(row)->boughtUnits());
        }
        state += ", panels " + std::to_string(support::findAll<PLCookSuccess>(*kitchen).size());
    }
    return state + ", toasts " +
           std::to_string(support::findAll<PLToast>(*game.topScene()).size()) + ", settings " +
           std::to_string(support::findAll<PLSettingsPanel>(*game.topScene()).size());
}

engine::Node* closeButton(engine::Scene& scene) {
    for (auto* item : support::findAll<engine::MenuItem>(scene)) {
        if (item->isPressedByBack()) return item;
    }
    return nullptr;
}

engine::Node* pictureButton(engine::Scene& scene, const std::string& picture) {
    for (auto* sprite : support::findAll<engine::Node>(scene)) {
        if (sprite->pictureName() == picture && !sprite->children().empty()) return sprite;
    }
    for (auto* sprite : support::findAll<engine::Node>(scene)) {
        if (sprite->pictureName() == picture) return sprite;
    }
    return nullptr;
}

// How many times the button sound played after the first `from` events.
long buttonSoundsSince(std::size_t from) {
    const auto& events = platform::services().events().events();
    return std::count_if(events.begin() + static_cast<long>(from), events.end(),
                         [](const platform::EventLog::Event& event) {
                             return event.kind == platform::EventLog::Kind::Effect &&
                                    event.file == "music/button.mp3";
                         });
}

bool homeIsShown(Game& game) {
    return dynamic_cast<PLHomePageScene*>(game.topScene()) != nullptr;
}

PLCookingScene& kitchenOf(Game& game) {
    return *dynamic_cast<PLCookingScene*>(game.topScene());
}

// One button: how its screen is opened, where the button is, and whether its one thing
// happened.
struct ButtonCase {
    const char* name;
    std::function<std::shared_ptr<engine::Scene>(Game&)> open;
    std::function<engine::Node*(Game&)> button;
    std::function<bool(Game&)> didItsThing;
};

template <class SceneClass>
std::shared_ptr<engine::Scene> make() {
    return SceneClass::createScene();
}

std::shared_ptr<engine::Scene> catchOf(Game&) {
    auto scene = PLCatchScene::createScene();
    scene->initWithPid(3);
    return scene;
}

// A lost catch whose next button has faded in.
std::shared_ptr<engine::Scene> lostCatch(Game& game) {
    auto scene = PLCatchScene::createScene();
    scene->initWithPid(3);
    game.director().pushScene(scene);
    game.step();
    while (scene->state() == PLCatchScene::kPlaying) game.step();
    game.advance(1.6);
    return nullptr;  // already shown
}

std::shared_ptr<engine::Scene> kitchen(Game&) {
    return PLCookingScene::createScene();
}

// The kitchen with one unit of milk bought and the recipe book on its second page.
std::shared_ptr<engine::Scene> usedKitchen(Game& game) {
    game.director().pushScene(PLCookingScene::createScene());
    game.step();
    PLCookingScene& shown = kitchenOf(game);
    const engine::Vec2 milk = support::worldCentre(*shown.ingredientView(0));
    game.tap(milk.x, milk.y);
    const engine::Vec2 right =
        support::worldCentre(*pictureButton(shown, "cooking/cooking_right.png"));
    game.tap(right.x, right.y);
    return nullptr;
}

// The kitchen with its failure panel up.
std::shared_ptr<engine::Scene> failedCooking(Game& game) {
    game.director().pushScene(PLCookingScene::createScene());
    game.step();
    kitchenOf(game).onBakeAction();
    game.step();
    return nullptr;
}

std::shared_ptr<engine::Scene> gifts(Game& game) {
    game.settings().setInt(keys::giftsOwned(2), 1);
    auto scene = PLGiftScene::createScene();
    scene->initWithShowGbid(1);
    return scene;
}

std::shared_ptr<engine::Scene> storyHouse(Game&) {
    auto scene = PLStoryHouseScene::createScene();
    scene->initStory();
    return scene;
}

std::shared_ptr<engine::Scene> giftDetail(Game&) {
    auto scene = PLGiftDetailView::create();
    scene->initDetailViewWithGid("1");
    return scene;
}

// The book with the first nine cats met, so that its first page is open.
std::shared_ptr<engine::Scene> book(Game& game) {
    for (int pid = 1; pid <= 9; ++pid) {
        game.settings().setBool(keys::catCollected(std::to_string(pid)), true);
    }
    return PLBookScene::createScene();
}

std::shared_ptr<engine::Scene> bookPage(Game&) {
    auto scene = PLBookPreview::create();
    scene->initWithIndex(1);
    return scene;
}

// The home page as it is.
std::shared_ptr<engine::Scene> home(Game&) {
    return nullptr;
}

// The settings open over the home page, their card popped in.
std::shared_ptr<engine::Scene> settingsOpen(Game& game) {
    dynamic_cast<PLHomePageScene&>(*game.topScene()).openSettings();
    game.advance(0.5);
    return nullptr;
}

PLSettingsPanel* settingsOf(Game& game) {
    return support::find<PLSettingsPanel>(*game.topScene());
}

std::function<engine::Node*(Game&)> theSettingsControl(const char* name) {
    return [name](Game& game) -> engine::Node* {
        PLSettingsPanel* panel = settingsOf(game);
        return panel ? support::findByName(*panel, name) : nullptr;
    };
}

std::function<engine::Node*(Game&)> theCloseButton() {
    return [](Game& game) { return closeButton(*game.topScene()); };
}

std::function<engine::Node*(Game&)> thePicture(std::string picture) {
    return [picture](Game& game) { return pictureButton(*game.topScene(), picture); };
}

std::function<engine::Node*(Game&)> theRow(int row) {
    return [row](Game& game) -> engine::Node* { return kitchenOf(game).ingredientView(row); };
}

std::function<bool(Game&)> closesItsScreen() {
    return homeIsShown;
}

template <class SceneClass>
std::function<bool(Game&)> opens() {
    return [](Game& game) { return dynamic_cast<SceneClass*>(game.topScene()) != nullptr; };
}

std::function<bool(Game&)> buysARow(int row) {
    return [row](Game& game) { return kitchenOf(game).ingredientView(row)->boughtUnits() == 1; };
}

std::function<bool(Game&)> showsTheRecipePage(int page) {
    return [page](Game& game) { return kitchenOf(game).recipeIndex() == page; };
}

std::function<bool(Game&)> showsACookingResult() {
    return [](Game& game) { return !support::findAll<PLCookSuccess>(kitchenOf(game)).empty(); };
}

const std::vector<ButtonCase>& everyButton() {
    static const std::vector<ButtonCase> cases = {
        {"catch: close", catchOf, theCloseButton(), closesItsScreen()},
        {"catch: the result's next button", lostCatch,
         [](Game& game) -> engine::Node* {
             return support::find<PLCatchFailSprite>(*game.topScene())->nextButton();
         },
         closesItsScreen()},
        {"kitchen: close", kitchen, theCloseButton(), closesItsScreen()},
        {"kitchen: milk", kitchen, theRow(0), buysARow(0)},
        {"kitchen: egg", kitchen, theRow(1), buysARow(1)},
        {"kitchen: sugar", kitchen, theRow(2), buysARow(2)},
        {"kitchen: chocolate", kitchen, theRow(3), buysARow(3)},
        {"kitchen: next recipe", kitchen, thePicture("cooking/cooking_right.png"),
         showsTheRecipePage(1)},
        {"kitchen: recipe before", usedKitchen, thePicture("cooking/cooking_left.png"),
         showsTheRecipePage(0)},
        {"kitchen: reset", usedKitchen, thePicture("cooking/cooking_reset.png"),
         [](Game& game) { return kitchenOf(game).ingredientView(0)->boughtUnits() == 0; }},
        {"kitchen: freeze", kitchen, thePicture("cooking/freezeButton_en.png"),
         showsACookingResult()},
        {"kitchen: bake", kitchen, thePicture("cooking/bakeButton_en.png"), showsACookingResult()},
        {"kitchen: the result panel", failedCooking,
         [](Game& game) -> engine::Node* { return support::find<PLCookSuccess>(*game.topScene()); },
         [](Game& game) { return !showsACookingResult()(game); }},
        {"story house: close", storyHouse, theCloseButton(), closesItsScreen()},
        {"gifts: close", gifts, theCloseButton(), closesItsScreen()},
        {"gifts: a gift", gifts,
         [](Game& game) -> engine::Node* {
             for (auto* item : support::findAll<PLGiftShowItem>(*game.topScene())) {
                 if (item->tag() == 2) return item;
             }
             return nullptr;
         },
         [](Game& game) {
             return homeIsShown(game) && game.settings().getInt(keys::giftInSlot(1)) == 2;
         }},
        {"gift detail: close", giftDetail, theCloseButton(), closesItsScreen()},
        {"book: close", book, theCloseButton(), closesItsScreen()},
        {"book: an open page", book,
         [](Game& game) -> engine::Node* {
             return dynamic_cast<PLBookScene*>(game.topScene())->getPageSprite(1);
         },
         opens<PLBookPreview>()},
        {"book: a cat's story", book,
         [](Game& game) -> engine::Node* {
             auto* cell = dynamic_cast<PLCatBookItem*>(support::findByTag(*game.topScene(), 1));
             return cell ? support::find<engine::MenuItemImage>(*cell) : nullptr;
         },
         opens<PLGiftDetailView>()},
        {"book page: close", bookPage, theCloseButton(), closesItsScreen()},
        {"home: settings", home,
         [](Game& game) -> engine::Node* {
             return support::find<PLSettingsButton>(*game.topScene());
         },
         [](Game& game) { return settingsOf(game) != nullptr; }},
        {"settings: sound", settingsOpen, theSettingsControl("sound"),
         [](Game& game) { return game.services().isSoundMuted(); }},
        {"settings: language", settingsOpen, theSettingsControl("language"),
         [](Game& game) { return game.settings().getString(keys::kLanguageChoice) == "zh"; }},
        {"settings: close", settingsOpen, theSettingsControl("close"),
         [](Game& game) { return homeIsShown(game) && settingsOf(game) == nullptr; }},
    };
    return cases;
}

class EveryButtonTest : public testing::TestWithParam<support::ScreenShape> {
protected:
    Game::Options options() const {
        Game::Options result;
        result.frameWidth = GetParam().width;
        result.frameHeight = GetParam().height;
        return result;
    }
    // A fresh game on the home page, every first-time guide already seen, with the screen of
    // the case shown and taking touches.
    std::unique_ptr<Game> openScreen(const ButtonCase& c) {
        auto game = std::make_unique<Game>(options());
        homegarden::markHomePageSeen();
        for (const char* seen : {keys::kCatchSceneUsed, keys::kCookingSceneUsed, keys::kCatBookUsed,
                                 keys::kGiftSceneUsed, keys::kFirstCatchStarted,
                                 keys::kSawGiftGuide, keys::kSawFoodGuide, keys::kSawPlayGuide}) {
            game->settings().setBool(seen, true);
        }
        game->settings().setInt(keys::kCoins, 500);
        homegarden::runHomePage(*game);
        if (auto scene = c.open(*game)) {
            game->director().pushScene(std::move(scene));
            game->step();
        }
        game->waitUntilTouchable();
        return game;
    }
};

TEST_P(EveryButtonTest, ATapDoesItsOneThingAndASlideOffDoesNothing) {
    for (const ButtonCase& c : everyButton()) {
        SCOPED_TRACE(c.name);
        {
            auto game = openScreen(c);
            engine::Node* button = c.button(*game);
            ASSERT_NE(button, nullptr);
            const std::string before = fingerprint(*game);
            const engine::Vec2 on = support::worldCentre(*button);
            const VisibleArea area = VisibleArea::current();
            // Off the button, towards the far side of the screen.
            const engine::Vec2 off{on.x < area.centre().x ? area.ox + area.w - 2 : area.ox + 2,
                                   on.y < area.centre().y ? area.oy + area.h - 50 : area.oy + 50};
            game->engine().touchDown(0, on);
            game->engine().touchMove(0, off);
            game->engine().touchUp(0, off);
            game->step();
            EXPECT_EQ(fingerprint(*game), before) << "slid off";
        }
        auto game = openScreen(c);
        engine::Node* button = c.button(*game);
        ASSERT_NE(button, nullptr);
        const engine::Vec2 on = support::worldCentre(*button);
        const std::size_t before = platform::services().events().events().size();
        game->tap(on.x, on.y);
        EXPECT_TRUE(c.didItsThing(*game)) << fingerprint(*game);
        EXPECT_EQ(buttonSoundsSince(before), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, EveryButtonTest, testing::ValuesIn(support::kScreenShapes),
                         [](const auto& shape) { return support::shapeName(shape.param); });

}  // namespace
}  // namespace pl
