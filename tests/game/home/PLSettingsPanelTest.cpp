// The settings over the home page: on every shape of screen and in both languages, each control
// does its one thing, the language changes every text at once, and the photo and the copy of the
// progress land in the player's folders.
#include "engine/input/PressListener.h"
#include "engine/nodes/Label.h"
#include "engine/render/Image.h"
#include "engine/render/RenderDevice.h"
#include "engine/resource/PngDecoder.h"
#include "engine/scene/Director.h"
#include "game/home/GardenPhoto.h"
#include "game/home/HomeGarden.h"
#include "game/home/PLCatShowItem.h"
#include "game/home/PLHomePageScene.h"
#include "game/home/PLSettingsButton.h"
#include "game/home/PLSettingsPanel.h"
#include "game/home/ProgressCopy.h"
#include "game/home/ProgressLoad.h"
#include "game/home/SettingsRow.h"
#include "game/shell/PLToast.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/SoundNotice.h"
#include "game/shell/TextTable.h"
#include "game/shell/TimeStamps.h"
#include "game/shell/VisibleArea.h"
#include "game/support/GameFixture.h"
#include "game/support/ScreenShapes.h"
#include "game/support/WorldCentre.h"
#include "platform/Services.h"
#include "platform/SettingsArchive.h"
#include "platform/SettingsJson.h"
#include "platform/SettingsStore.h"
#include "support/FileContents.h"
#include "support/NodeSearch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace pl {
namespace {

using Game = support::GameFixture;

constexpr const char* kRows[] = {"sound", "language", "save", "load", "photo"};

Game::Options optionsFor(const support::ScreenShape& shape, const char* language = "en",
                         bool realRendering = false) {
    Game::Options options;
    options.frameWidth = shape.width;
    options.frameHeight = shape.height;
    options.language = language;
    options.realRendering = realRendering;
    return options;
}

// The home page with one cat visiting and the first visit's guide behind it.
PLHomePageScene& homeWithACat(Game& game) {
    homegarden::markHomePageSeen();
    const std::int32_t now = nowTimeStamp();
    homegarden::putCatVisiting(3, now, 100000, 5);
    homegarden::setLastArrivalPass(now);
    PLHomePageScene& home = homegarden::runHomePage(game);
    game.waitUntilTouchable();
    return home;
}

void tapNode(Game& game, const engine::Node& node) {
    const engine::Vec2 centre = support::worldCentre(node);
    game.tap(centre.x, centre.y);
}

PLSettingsPanel* panelOn(PLHomePageScene& home) {
    return support::find<PLSettingsPanel>(home);
}

PLSettingsPanel& openPanel(Game& game, PLHomePageScene& home) {
    tapNode(game, *support::find<PLSettingsButton>(home));
    PLSettingsPanel* panel = panelOn(home);
    EXPECT_NE(panel, nullptr);
    return *panel;
}

std::string rowText(PLSettingsPanel& panel, const char* name) {
    SettingsRow* row = panel.row(name);
    return row && row->label() ? row->label()->string() : std::string("(no row)");
}

std::string toastText(engine::Node& scene) {
    PLToast* toast = support::find<PLToast>(scene);
    return toast && toast->textLabel() ? toast->textLabel()->string() : std::string();
}

engine::Rect worldBox(const engine::Node& node) {
    return engine::worldTouchBox(node);
}

bool holds(const engine::Rect& outer, const engine::Rect& inner) {
    return inner.minX() >= outer.minX() && inner.maxX() <= outer.maxX() &&
           inner.minY() >= outer.minY() && inner.maxY() <= outer.maxY();
}

std::optional<engine::Image> readPng(const std::filesystem::path& file) {
    std::string failure;
    auto image = engine::PngDecoder::decode(support::readFileContents(file), failure);
    EXPECT_TRUE(image) << failure;
    return image;
}

std::vector<std::filesystem::path> filesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files.push_back(entry.path());
    }
    return files;
}

class SettingsOnEveryShape
    : public testing::TestWithParam<std::tuple<support::ScreenShape, const char*>> {};

TEST_P(SettingsOnEveryShape, TheCardHoldsEveryControlOnTheScreenWithItsWholeText) {
    const auto& [shape, language] = GetParam();
    Game game(optionsFor(shape, language));
    PLHomePageScene& home = homeWithACat(game);
    PLSettingsPanel& panel = openPanel(game, home);
    game.advance(0.5);  // the card has popped in

    const VisibleArea area = VisibleArea::current();
    const engine::Rect screen{area.ox, area.oy, area.w, area.h};
    const engine::Rect card = worldBox(*panel.card());
    EXPECT_TRUE(holds(screen, card));
    std::vector<engine::Rect> taken;
    for (const char* name : kRows) {
        SCOPED_TRACE(name);
        SettingsRow* row = panel.row(name);
        ASSERT_NE(row, nullptr);
        const engine::Rect box = worldBox(*row);
        EXPECT_TRUE(holds(card, box));
        for (const engine::Rect& other : taken) EXPECT_FALSE(other.intersects(box));
        taken.push_back(box);
        ASSERT_NE(row->label(), nullptr);
        EXPECT_FALSE(row->label()->string().empty());
        EXPECT_TRUE(holds(box, worldBox(*row->label())));
    }
    engine::Node* close = support::findByName(panel, "close");
    ASSERT_NE(close, nullptr);
    EXPECT_TRUE(holds(screen, worldBox(*close)));
}

INSTANTIATE_TEST_SUITE_P(ShapesAndLanguages, SettingsOnEveryShape,
                         testing::Combine(testing::ValuesIn(support::kScreenShapes),
                                          testing::Values("en", "zh")),
                         [](const auto& test) {
                             return support::shapeName(std::get<0>(test.param)) + "_" +
                                    std::get<1>(test.param);
                         });

TEST(PLSettingsPanelTest, CloseButtonBackKeyAndATapBesideTheCardCloseIt) {
    struct Case {
        const char* name;
        void (*close)(Game&, PLSettingsPanel&);
    };
    const Case cases[] = {
        {"close button",
         [](Game& game, PLSettingsPanel& panel) {
             tapNode(game, *support::findByName(panel, "close"));
         }},
        {"back key",
         [](Game& game, PLSettingsPanel&) {
             EXPECT_TRUE(game.director().backPressed());
             game.step();
         }},
        {"beside the card",
         [](Game& game, PLSettingsPanel&) {
             const VisibleArea area = VisibleArea::current();
             game.tap(area.ox + 3, area.oy + area.h / 2);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Game game;
        PLHomePageScene& home = homeWithACat(game);
        c.close(game, openPanel(game, home));
        EXPECT_EQ(panelOn(home), nullptr);
        // Like a closed screen, the home page waits a moment before it takes touches again.
        EXPECT_TRUE(game.director().touchesHeld());
        EXPECT_EQ(game.director().sceneStack().size(), 1u);
    }
}

TEST(PLSettingsPanelTest, TouchesOnTheCardOrBesideItNeverReachTheGarden) {
    Game game;
    PLHomePageScene& home = homeWithACat(game);
    PLSettingsPanel& panel = openPanel(game, home);
    const engine::Rect card = worldBox(*panel.card());
    // The card's blank middle, between the title and the first control.
    game.tap(card.minX() + 6, card.maxY() - 6);
    EXPECT_NE(panelOn(home), nullptr);
    for (PLCatShowItem* cat : homegarden::catItems(home)) {
        const engine::Vec2 centre = support::worldCentre(*cat->catSprite());
        game.engine().touchDown(0, centre);
        game.engine().touchUp(0, centre);
        game.step();
        EXPECT_EQ(game.director().sceneStack().size(), 1u) << "a cat beneath opened its catch";
    }
}

TEST(PLSettingsPanelTest, SoundTurnsOffAndOnKeptAndTheRowFollowsTheMKeyToo) {
    Game game;
    // The game's own listener, which tells the player in a toast.
    const auto notice = SoundNotice::listen();
    PLHomePageScene& home = homeWithACat(game);
    PLSettingsPanel& panel = openPanel(game, home);
    EXPECT_EQ(rowText(panel, "sound"), "Sound: on");

    tapNode(game, *panel.row("sound"));
    EXPECT_TRUE(game.services().isSoundMuted());
    EXPECT_TRUE(game.settings().getBool(platform::Services::kSoundMutedKey));
    EXPECT_EQ(rowText(panel, "sound"), "Sound: off");
    EXPECT_EQ(toastText(home), "Sound off");

    // The M key, while the panel shows.
    game.services().setSoundMuted(false);
    EXPECT_EQ(rowText(panel, "sound"), "Sound: on");
    EXPECT_FALSE(game.settings().getBool(platform::Services::kSoundMutedKey));
}

TEST(PLSettingsPanelTest, LanguageStepsThroughItsChoicesAndEveryTextFollowsAtOnce) {
    Game game;  // an English device
    PLHomePageScene& home = homeWithACat(game);
    PLSettingsPanel& panel = openPanel(game, home);
    PLCatShowItem* cat = homegarden::catItems(home).front();
    const std::string englishTip = cat->restLabel()->string();
    struct Step {
        const char* kept;
        const char* row;
        const char* title;
        bool chineseTip;
    };
    const Step steps[] = {
        {"zh", "语言：中文", "设置", true},
        {"en", "Language: English", "Settings", false},
        {"", "Language: Device", "Settings", false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.row);
        tapNode(game, *panel.row("language"));
        EXPECT_EQ(game.settings().getString(keys::kLanguageChoice), step.kept);
        EXPECT_EQ(rowText(panel, "language"), step.row);
        EXPECT_EQ(textForKey("settingsTitle"), step.title);
        EXPECT_EQ(cat->restLabel()->string() != englishTip, step.chineseTip);
        EXPECT_EQ(rowText(panel, "save"), textForKey("settingsSaveCopy"));
    }
}

TEST(PLSettingsPanelTest, AChosenLanguageOutlivesTheDevicesAndTheLaunch) {
    Game game(optionsFor(support::kScreenShapes[0], "zh"));
    homeWithACat(game);
    game.settings().setString(keys::kLanguageChoice, "en");
    EXPECT_FALSE(isChineseLanguage());
    EXPECT_EQ(textForKey("settingsTitle"), "Settings");
    // Anything else kept reads as the device's language, as an older game would have it.
    game.settings().setString(keys::kLanguageChoice, "fr");
    EXPECT_TRUE(isChineseLanguage());
}

TEST(PLSettingsPanelTest, TheCopyOfTheProgressIsTheGamesProgressInTheDocumentsFolder) {
    Game game;
    PLHomePageScene& home = homeWithACat(game);
    game.settings().setInt(keys::kCoins, 1234);
    PLSettingsPanel& panel = openPanel(game, home);
    tapNode(game, *panel.row("save"));
    tapNode(game, *panel.row("save"));

    const std::string name = ProgressCopy::fileName(game.services().clock().now());
    EXPECT_EQ(name,
              "Purrloft2-progress-" + calendarDay(game.services().clock().now()) + ".purrloft2");
    const std::filesystem::path first = game.documentsDir() / name;
    const std::filesystem::path second =
        game.documentsDir() /
        ("Purrloft2-progress-" + calendarDay(game.services().clock().now()) + "-2.purrloft2");
    ASSERT_TRUE(std::filesystem::exists(first));
    ASSERT_TRUE(std::filesystem::exists(second));
    EXPECT_EQ(filesIn(game.documentsDir()).size(), 2u);
    EXPECT_NE(toastText(home).find("Purrloft2-progress-"), std::string::npos) << toastText(home);

    support::TemporaryFolder elsewhere;
    std::filesystem::copy_file(first, elsewhere.path() / platform::SettingsStore::kFileName);
    auto copied = platform::SettingsStore::open(elsewhere.path());
    EXPECT_EQ(platform::settingsToJson(copied->entries()),
              platform::settingsToJson(game.settings().entries()));
    EXPECT_EQ(copied->getInt(keys::kCoins), 1234);
}

TEST(PLSettingsPanelTest, APhotoIsTheGardenWithoutItsButtonsAtTheFramesSize) {
    const support::ScreenShape shape = support::kScreenShapes[0];
    Game game(optionsFor(shape, "en", true));
    homegarden::markHomePageSeen();
    homegarden::setLastArrivalPass(nowTimeStamp() + 5000);
    PLHomePageScene& home = homegarden::runHomePage(game);
    game.waitUntilTouchable();
    game.step();
    const std::optional<engine::Image> shown = game.director().renderDevice().readPixels();
    ASSERT_TRUE(shown);

    PLSettingsPanel& panel = openPanel(game, home);
    const std::size_t eventsBefore = game.services().events().events().size();
    tapNode(game, *panel.row("photo"));
    EXPECT_EQ(panelOn(home), nullptr);

    const std::vector<std::filesystem::path> photos = filesIn(game.picturesDir());
    ASSERT_EQ(photos.size(), 1u);
    EXPECT_EQ(photos.front().filename(), GardenPhoto::fileName(game.services().clock().now()));
    const std::optional<engine::Image> photo = readPng(photos.front());
    ASSERT_TRUE(photo);
    ASSERT_EQ(photo->width, shape.width);
    ASSERT_EQ(photo->height, shape.height);

    // The lawn between the top buttons and the bottom slots is as the player saw it; the top
    // row, where the buttons were, is not.
    const auto differingRows = [&](int fromRow, int toRow) {
        int differing = 0;
        for (int y = fromRow; y < toRow; ++y) {
            const std::size_t at = static_cast<std::size_t>(y) * shape.width * 4;
            if (!std::equal(photo->rgba.begin() + at, photo->rgba.begin() + at + shape.width * 4,
                            shown->rgba.begin() + at)) {
                ++differing;
            }
        }
        return differing;
    };
    EXPECT_EQ(differingRows(shape.height * 4 / 10, shape.height * 8 / 10), 0);
    EXPECT_GT(differingRows(shape.height / 50, shape.height / 10), 0);
    // The buttons are back on the screen, and the shutter sounded.
    EXPECT_TRUE(support::find<PLSettingsButton>(home)->isVisible());
    const auto& events = game.services().events().events();
    EXPECT_TRUE(
        std::any_of(events.begin() + static_cast<long>(eventsBefore), events.end(),
                    [](const auto& event) { return event.file == GardenPhoto::kShutterSound; }));
    EXPECT_NE(toastText(home).find(photos.front().filename().string()), std::string::npos);
}

// A progress file made by the game itself, holding those coins and cats caught.
std::filesystem::path progressFile(Game& game, int coins,
                                   std::initializer_list<const char*> caught) {
    const std::int32_t coinsBefore = game.settings().getInt(keys::kCoins);
    game.settings().setInt(keys::kCoins, coins);
    for (const char* pid : caught) game.settings().setBool(keys::catCollected(pid), true);
    const std::filesystem::path file = game.documentsDir() / "carried.purrloft2";
    std::string error;
    EXPECT_TRUE(platform::SettingsArchive::exportTo(game.services().dataDir(), file, error))
        << error;
    game.settings().setInt(keys::kCoins, coinsBefore);
    for (const char* pid : caught) game.settings().remove(keys::catCollected(pid));
    return file;
}

PLHomePageScene& shownHome(Game& game) {
    auto* home = dynamic_cast<PLHomePageScene*>(game.director().sceneStack().front().get());
    EXPECT_NE(home, nullptr);
    return *home;
}

std::string summaryText(PLSettingsPanel& panel) {
    for (const engine::Label* label : support::findAll<engine::Label>(*panel.card())) {
        if (label->string().find("coins") != std::string::npos) return label->string();
    }
    return {};
}

TEST(PLSettingsPanelTest, AFileDroppedShowsWhatItHoldsAndIsLoadedOnlyWhenChosenThenUndoneOnce) {
    Game game;
    PLHomePageScene& home = homeWithACat(game);
    game.settings().setInt(keys::kCoins, 10);
    const std::filesystem::path carried = progressFile(game, 545, {"3", "7"});
    // The device's sound choice stays the player's, whatever the file says.
    game.services().setSoundMuted(true);

    game.services().playerFiles()->arrived(carried);
    PLSettingsPanel* panel = panelOn(home);
    ASSERT_NE(panel, nullptr);
    const std::string summary = summaryText(*panel);
    EXPECT_NE(summary.find("545 coins and 2 cats caught, saved on " +
                           calendarDay(*platform::CarriedSettings::lastWritten(carried))),
              std::string::npos)
        << summary;
    ASSERT_NE(panel->row("cancel"), nullptr);
    tapNode(game, *panel->row("cancel"));
    EXPECT_EQ(game.settings().getInt(keys::kCoins), 10);
    EXPECT_NE(panel->row("save"), nullptr) << "the settings are back";

    game.services().playerFiles()->arrived(carried);
    tapNode(game, *panel->row("confirm"));
    game.step(2);
    EXPECT_EQ(game.settings().getInt(keys::kCoins), 545);
    EXPECT_TRUE(game.settings().getBool(keys::catCollected("7")));
    EXPECT_TRUE(game.settings().getBool(platform::Services::kSoundMutedKey));
    ASSERT_EQ(game.director().sceneStack().size(), 1u);
    PLHomePageScene& fresh = shownHome(game);
    EXPECT_NE(&fresh, &home) << "the game begins again on the loaded progress";
    EXPECT_EQ(toastText(fresh), "Progress loaded.");

    game.waitUntilTouchable();
    PLSettingsPanel& again = openPanel(game, fresh);
    ASSERT_NE(again.row("undo"), nullptr);
    EXPECT_EQ(rowText(again, "undo"), "Undo load");
    tapNode(game, *again.row("undo"));
    game.step(2);
    EXPECT_EQ(game.settings().getInt(keys::kCoins), 10);
    EXPECT_FALSE(game.settings().getBool(keys::catCollected("7")));
    PLHomePageScene& undone = shownHome(game);
    EXPECT_EQ(toastText(undone), "Your earlier progress is back.");
    game.waitUntilTouchable();
    EXPECT_EQ(openPanel(game, undone).row("undo"), nullptr) << "undone once only";
}

TEST(PLSettingsPanelTest,
     AFileThatIsNotTheGamesProgressIsToldInTheDevicesLanguageAndChangesNothing) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    for (const char* language : {"en", "zh"}) {
        Game game(optionsFor(support::kScreenShapes[0], language));
        game.settings().setInt(keys::kCoins, 77);
        const std::filesystem::path real = progressFile(game, 5, {});
        const std::string realBytes = support::readFileContents(real);
        const Case cases[] = {
            {"empty", ""},
            {"a picture", "\x89PNG\r\n\x1a\n and the rest"},
            {"cut short", realBytes.substr(0, realBytes.size() / 3)},
            {"a SQLite header alone", realBytes.substr(0, 100)},
        };
        PLHomePageScene& home = homeWithACat(game);
        const std::string before = platform::settingsToJson(game.settings().entries());
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(language) + ": " + c.name);
            const std::filesystem::path file = game.documentsDir() / "hostile.purrloft2";
            std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
            game.services().playerFiles()->arrived(file);
            PLSettingsPanel* panel = panelOn(home);
            ASSERT_NE(panel, nullptr);
            EXPECT_EQ(panel->row("confirm"), nullptr);
            EXPECT_EQ(toastText(home), textForKey("loadRefusedText"));
            EXPECT_EQ(platform::settingsToJson(game.settings().entries()), before);
        }
        EXPECT_EQ(isChineseLanguage(), std::string(language) == "zh");
    }
}

TEST(PLSettingsPanelTest, OnTheDesktopLoadSaysToDropTheFileOntoTheWindow) {
    Game game;
    PLHomePageScene& home = homeWithACat(game);
    PLSettingsPanel& panel = openPanel(game, home);
    tapNode(game, *panel.row("load"));
    EXPECT_EQ(toastText(home), "Drop a progress file onto this window to load it.");
}

}  // namespace
}  // namespace pl
