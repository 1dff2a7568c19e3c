/*
 * Draws the food slot's base picture and, over it, the picture of the food whose id is saved as
 * set out; a tap pushes the cooking scene. The saved id is read only during setup, so a change of
 * food shows once the home page makes a new button.
 */
#include "game/home/PLFoodButton.h"

#include "engine/scene/Director.h"
#include "game/catalogue/FoodCatalogue.h"
#include "game/catalogue/InfoDict.h"
#include "game/cooking/PLCookingScene.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/VisibleArea.h"
#include "platform/Services.h"

namespace pl {

std::shared_ptr<PLFoodButton> PLFoodButton::create() {
    return std::make_shared<PLFoodButton>();
}

bool PLFoodButton::initWithDictionary(const InfoDict&) {
    placeAt(slotCorner(VisibleArea::current(), kSlot));
    addPicture(kBasePicture, kSide);
    const int fid = platform::services().settings().getInt(keys::kFoodShown);
    // Ids start above 0; anything else leaves just the base picture.
    if (fid > 0) {
        for (const InfoDict& food : foodArray()) {
            if (food.intValue("fid") != fid) continue;
            const std::string& picture = food.stringValue("foodURL");
            if (!picture.empty()) addPicture(picture, kShownItemSide);
        }
    }
    installTouchHandler();
    return true;
}

void PLFoodButton::onButtonAction() {
    auto scene = PLCookingScene::createScene();
    if (!scene) return;
    engine::Director::get().pushScene(std::move(scene));
}

}  // namespace pl
