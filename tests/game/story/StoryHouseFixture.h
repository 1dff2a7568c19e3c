#pragma once

#include "game/story/PLStoryHouseScene.h"
#include "game/support/GameFixture.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pl {

// The game booted with the story house open on top of an empty home scene. The asset tree is
// either the built one or a copy of it whose two story files are the test's own.
class StoryHouseFixture : public ::testing::Test {
protected:
    // Story files of the test, for the languages; everything else comes from the built tree.
    void useStories(std::string_view englishJson, std::string_view chineseJson = {});
    // The game on the fixture's data directory, which lasts as long as the fixture: a second
    // boot is a new launch of the app on the progress the first one saved.
    void boot(std::string language = "en");
    // Plays in a forked child, booted as boot() does, that ends the moment play returns, with no
    // clean-up at all, as a kill ends the game. True when play returned true there.
    bool playThenKill(const std::function<bool()>& play);
    // A fresh house, set up and pushed as the home page does it; one frame later it is on top.
    PLStoryHouseScene& openHouse();

    // A tap on the story's lines, away from the close button and from a toast in the middle.
    void tapStory();
    void tapAt(engine::Vec2 point);
    std::string shownLine() const;
    std::string avatarPicture() const;
    // The texts of the toasts on the house, oldest first.
    std::vector<std::string> toastTexts() const;
    engine::Vec2 closeButtonCentre() const;

    support::GameFixture& game() { return *game_; }
    PLStoryHouseScene& house() const { return *house_; }
    int savedInt(std::string_view key) const;
    void setSavedInt(std::string_view key, int value);
    bool isSaved(std::string_view key) const;

private:
    std::unique_ptr<support::TemporaryFolder> assets_;
    support::TemporaryFolder dataDir_;
    std::unique_ptr<support::GameFixture> game_;
    // Kept after a pop, so that a test can still look at what the scene did last; declared
    // after the game so that it goes first.
    std::shared_ptr<PLStoryHouseScene> house_;
};

}  // namespace pl
