#include "game/story/StoryHouseFixture.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/MenuItemImage.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "game/shell/PLToast.h"
#include "game/shell/VisibleArea.h"
#include "platform/Services.h"
#include "support/NodeSearch.h"

#include <sys/wait.h>
#include <unistd.h>

namespace pl {

namespace {

// What the house, the kitchen and the catch scene load; the idle animations, the book, the
// gifts and the story pictures are left out to keep the copy small.
bool isNeededByTheHouse(const std::filesystem::path& relative) {
    // Only the first path component decides, so gift/a.png is dropped while pet/gift.png is kept.
    // The path must not be empty.
    const std::string top = relative.begin()->string();
    return top != "catsport" && top != "catbook" && top != "gift" && top != "story";
}

}  // namespace

void StoryHouseFixture::useStories(std::string_view englishJson, std::string_view chineseJson) {
    assets_ = std::make_unique<support::TemporaryFolder>();
    const std::filesystem::path built = support::HeadlessEngine::defaultAssetRoot();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(built)) {
        if (!entry.is_regular_file()) continue;
        const std::filesystem::path relative = entry.path().lexically_relative(built);
        // Leaves out the built story files of every language, so the copy holds only the two
        // written below.
        if (relative.filename().string().starts_with("storydata_")) continue;
        if (!isNeededByTheHouse(relative)) continue;
        const std::filesystem::path target = assets_->path() / relative;
        // copy_file does not create missing folders; for a folder that already exists this does
        // nothing.
        std::filesystem::create_directories(target.parent_path());
        // The asset tree refuses links that lead out of it, so the files are copied.
        std::filesystem::copy_file(entry.path(), target);
    }
    assets_->write("storydata_en.json", englishJson);
    assets_->write("storydata_ch.json", chineseJson.empty() ? englishJson : chineseJson);
}

void StoryHouseFixture::boot(std::string language) {
    // Both go before the new game is made; otherwise the old one would still be alive on the same
    // data directory while its successor starts.
    house_.reset();
    game_.reset();
    support::GameFixture::Options options;
    options.language = std::move(language);
    options.dataDir = dataDir_.path();
    if (assets_) options.assetRoot = assets_->path();
    game_ = std::make_unique<support::GameFixture>(options);
    game_->engine().runScene();
}

bool StoryHouseFixture::playThenKill(const std::function<bool()>& play) {
    // The child plays on its own copy of the fixture's memory, so the parent's game stays as it
    // was and only what reached the disk is shared.
    const pid_t child = fork();
    if (child == 0) {
        boot();
        // _exit runs no destructors or exit handlers. The exit code carries the result back, as
        // expectations that fail in the child are not recorded in the parent.
        _exit(play() ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by a signal has no exit code and counts as false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

PLStoryHouseScene& StoryHouseFixture::openHouse() {
    if (!game_) boot();
    house_ = PLStoryHouseScene::createScene();
    EXPECT_NE(house_, nullptr);
    house_->initStory();
    game_->director().pushScene(house_);
    game_->step();
    return *house_;
}

// On the story's lines, where the player reads them: a toast in the middle would take a tap
// there for itself.
void StoryHouseFixture::tapStory() {
    const VisibleArea area = VisibleArea::current();
    tapAt({area.ox + area.w / 2, area.oy + 60});
}

void StoryHouseFixture::tapAt(engine::Vec2 point) {
    game_->tap(point.x, point.y);
}

std::string StoryHouseFixture::shownLine() const {
    return house_->storyLabel()->string();
}

std::string StoryHouseFixture::avatarPicture() const {
    const engine::Sprite* avatar = house_->avatarSprite();
    return avatar && avatar->isVisible() ? avatar->pictureName() : "";
}

std::vector<std::string> StoryHouseFixture::toastTexts() const {
    std::vector<std::string> texts;
    for (PLToast* toast : support::findAll<PLToast>(*house_)) {
        if (toast->textLabel()) texts.push_back(toast->textLabel()->string());
    }
    return texts;
}

engine::Vec2 StoryHouseFixture::closeButtonCentre() const {
    for (auto* button : support::findAll<engine::MenuItemImage>(*house_)) {
        if (button->pictureName() == "pet/closeButton.png") {
            const engine::Rect box = button->boundingBox();
            return {box.midX(), box.midY()};
        }
    }
    // The failure does not stop the test, which goes on with a default point.
    ADD_FAILURE() << "the story house has no close button";
    return {};
}

int StoryHouseFixture::savedInt(std::string_view key) const {
    return game_->settings().getInt(key);
}

void StoryHouseFixture::setSavedInt(std::string_view key, int value) {
    game_->settings().setInt(key, value);
}

bool StoryHouseFixture::isSaved(std::string_view key) const {
    for (const platform::SettingEntry& entry : game_->settings().entries()) {
        // Compares keys only, so a saved 0 still counts as saved.
        if (entry.key == key) return true;
    }
    return false;
}

}  // namespace pl
