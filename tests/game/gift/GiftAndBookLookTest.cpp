#include "engine/nodes/ScrollView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/book/PLBookPreview.h"
#include "game/book/PLBookScene.h"
#include "game/gift/PLGiftDetailView.h"
#include "game/gift/PLGiftScene.h"
#include "game/shell/SettingsKeys.h"
#include "game/support/ScreenLookTest.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace pl {
namespace {

// The gift and book screens, for looking at them (see ScreenLookTest).
class GiftAndBookLookTest : public support::ScreenLookTest {
protected:
    platform::SettingsStore& settings() { return game_->settings(); }
    void collect(int first, int last) {
        for (int pid = first; pid <= last; ++pid) {
            settings().setBool(keys::catCollected(std::to_string(pid)), true);
        }
    }

    // A failed ASSERT in here leaves this helper, not the calling test. The two steps come before
    // saving, so the pushed scene has run by then.
    void show(std::shared_ptr<engine::Scene> scene, const std::string& name) {
        ASSERT_NE(scene, nullptr);
        game_->director().pushScene(std::move(scene));
        game_->engine().step(2);
        saveAs(name);
    }

    std::shared_ptr<PLGiftScene> giftScene() {
        auto scene = PLGiftScene::createScene();
        // A null scene is passed on as it is, because show() reports it.
        if (scene) scene->initWithShowGbid(1);
        return scene;
    }
};

TEST_P(GiftAndBookLookTest, GiftSceneWithItsGuide) {
    settings().setInt(keys::giftsOwned(1), 1);
    settings().setInt(keys::giftsOwned(4), 12);
    show(giftScene(), "gift-guide");
}

TEST_P(GiftAndBookLookTest, GiftSceneWithSevenGifts) {
    settings().setBool(keys::kGiftSceneUsed, true);
    // The counts differ per gift and mix one and two digits: gift 1 gets 1, gift 3 gets 7, gift 9
    // gets 25.
    for (int gid : {1, 2, 3, 5, 6, 7, 9}) settings().setInt(keys::giftsOwned(gid), gid * 3 - 2);
    show(giftScene(), "gift-seven");
}

TEST_P(GiftAndBookLookTest, BookWithTheFirstPageOpen) {
    settings().setBool(keys::kCatBookUsed, true);
    collect(1, 9);
    // Pids 10 and 11 stay uncollected, which leaves a gap between collected ones.
    collect(12, 13);
    show(PLBookScene::createScene(), "book-first-page");
}

TEST_P(GiftAndBookLookTest, BookScrolledDownWithLongNames) {
    settings().setBool(keys::kCatBookUsed, true);
    collect(1, 25);
    auto book = PLBookScene::createScene();
    ASSERT_NE(book, nullptr);
    book->getCellArea()->scrollToBottom();
    show(book, "book-bottom");
}

TEST_P(GiftAndBookLookTest, PreviewOfTheSecondPage) {
    auto preview = PLBookPreview::create();
    ASSERT_NE(preview, nullptr);
    ASSERT_TRUE(preview->initWithIndex(2));
    show(preview, "book-preview");
}

TEST_P(GiftAndBookLookTest, StoryPictureAndItsPlaceholder) {
    auto detail = PLGiftDetailView::create();
    ASSERT_NE(detail, nullptr);
    detail->initDetailViewWithGid("4");
    show(detail, "detail-story4");
    auto waiting = PLGiftDetailView::create();
    // This second view is pushed over the first, which stays on the stack.
    ASSERT_NE(waiting, nullptr);
    waiting->initDetailViewWithGid("2");
    show(waiting, "detail-none");
}

INSTANTIATE_TEST_SUITE_P(Languages, GiftAndBookLookTest, ::testing::Values("en", "zh"),
                         [](const auto& param) { return std::string(param.param); });

}  // namespace
}  // namespace pl
