#include "game/cooking/KitchenDriver.h"

#include "engine/nodes/MenuItemImage.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/cooking/PLCookFoodView.h"
#include "game/cooking/PLCookSuccess.h"
#include "game/cooking/PLCookingScene.h"
#include "game/shell/SettingsKeys.h"
#include "game/support/WorldCentre.h"
#include "platform/SettingsStore.h"
#include "support/NodeSearch.h"

#include <gtest/gtest.h>

#include <cassert>

namespace support {

KitchenDriver::KitchenDriver() : KitchenDriver(Options{}) {}

KitchenDriver::KitchenDriver(Options options) {
    GameFixture::Options gameOptions;
    gameOptions.language = options.language;
    gameOptions.frameWidth = options.frameWidth;
    gameOptions.frameHeight = options.frameHeight;
    game_ = std::make_unique<GameFixture>(gameOptions);
    game_->settings().setInt(pl::keys::kCoins, options.coins);
    if (options.guideSeen) game_->settings().setBool(pl::keys::kCookingSceneUsed, true);
    home_ = game_->engine().runScene();
    auto kitchen = pl::PLCookingScene::createScene();
    assert(kitchen && "the kitchen is built in every test");
    kitchen->setFromStory(options.fromStory);
    game_->director().pushScene(kitchen);
    game_->step();
}

KitchenDriver::~KitchenDriver() = default;

pl::PLCookingScene* KitchenDriver::kitchen() const {
    return dynamic_cast<pl::PLCookingScene*>(game_->topScene());
}

pl::PLCookFoodView& KitchenDriver::ingredient(int index) const {
    pl::PLCookingScene* scene = kitchen();
    assert(scene && scene->ingredientView(index) && "the kitchen shows its four rows");
    return *scene->ingredientView(index);
}

int KitchenDriver::coins() {
    return game_->settings().getInt(pl::keys::kCoins);
}

void KitchenDriver::tapIngredient(int index, int times) {
    const pl::PLCookFoodView& row = ingredient(index);
    // The box is measured once for the whole series of taps. A row centred at x 240 and 150 wide
    // starts at 165, so the taps land at x 170.
    const engine::Rect box = row.boundingBox();
    for (int i = 0; i < times; ++i) game_->tap(box.origin.x + 5, row.position().y);
}

void KitchenDriver::buy(int milk, int egg, int sugar, int chocolate) {
    tapIngredient(0, milk);
    tapIngredient(1, egg);
    tapIngredient(2, sugar);
    tapIngredient(3, chocolate);
}

void KitchenDriver::tapButton(std::string_view picture) {
    for (auto* button : findAll<engine::MenuItemImage>(*game_->topScene())) {
        if (button->pictureName() == picture) {
            const engine::Vec2 centre = worldCentre(*button);
            game_->tap(centre.x, centre.y);
            // Stopping at the first match matters: the tap can change the node tree that the
            // collected pointers came from.
            return;
        }
    }
    ADD_FAILURE() << "no button shows " << picture;
}

std::vector<pl::PLCookSuccess*> KitchenDriver::panels() const {
    return findAll<pl::PLCookSuccess>(*game_->topScene());
}

void KitchenDriver::tapPanel(const pl::PLCookSuccess& panel) {
    const engine::Vec2 centre = worldCentre(panel);
    game_->tap(centre.x, centre.y);
}

}  // namespace support
