#include "game/cooking/PLCookingScene.h"

#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/time/ScaleTo.h"
#include "engine/time/Sequence.h"
#include "game/catalogue/FoodCatalogue.h"
#include "game/catalogue/InfoDict.h"
#include "game/cooking/LabelFitting.h"
#include "game/cooking/PLCookFoodView.h"
#include "game/cooking/PLCookSuccess.h"
#include "game/shell/GameStyle.h"
#include "game/shell/PLHomeGuideView.h"
#include "game/shell/PLToast.h"
#include "game/shell/PanelMotion.h"
#include "game/shell/Pictures.h"
#include "game/shell/Pressable.h"
#include "game/shell/SceneDecor.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/TextTable.h"
#include "game/shell/VisibleArea.h"
#include "platform/Services.h"

#include <algorithm>
#include <string>
#include <vector>

namespace pl {

namespace {

// The ingredient rows lie above the background and below the controls and the result panel.
constexpr int kBackgroundZ = 1;
constexpr int kIngredientZ = 10;
constexpr int kDecorZ = 100;
constexpr int kResultZ = 100;

constexpr float kIngredientHeight = 40;
constexpr int kMilkRow = 1;
constexpr int kChocolateRow = 4;
constexpr float kCoinIconSide = 12;
constexpr float kCoinFontSize = 12;
constexpr float kSmallestCoinFontSize = 8;
constexpr float kCoinCountSeconds = 0.25f;
constexpr float kArrowSide = 15;
constexpr float kArrowInset = 12.5f;  // from the visible area's side to an arrow's centre
constexpr float kRecipeFontSize = 9;
constexpr float kSmallestRecipeFontSize = 7;
constexpr float kRecipeArrowGap = 2;
constexpr float kPulseScale = 1.4f;
constexpr float kPulseSeconds = 0.2f;
constexpr int kPulseTag = 1;
constexpr engine::Color3B kShortOfCoinsColour{255, 90, 77};
constexpr int kToastFontSize = 10;
constexpr float kToastSeconds = 2;

// Text rather than a number, because it becomes the last character of a code that is compared as
// text.
constexpr const char* kFreezeMethod = "1";
constexpr const char* kBakeMethod = "2";

// The four ingredients in the order of the recipe code's digits. Their "fid" is the row's own
// number, not a food's.
std::vector<InfoDict> ingredientRecords() {
    // Reordering these records changes the rows on screen and the meaning of the code's digits
    // together. Prices are text here: the row reads them as a number to charge and as text for its
    // label.
    return {
        {{"fid", "1"},
         {"foodName", "牛奶"},
         {"foodNameEn", "milk"},
         {"foodUrl", "cooking/cooking_milk.png"},
         {"foodWeightEmpty", "cooking/cooking_milk_cup_empty.png"},
         {"foodWeightFull", "cooking/cooking_milk_cup.png"},
         {"foodPrice", "20"}},
        {{"fid", "2"},
         {"foodName", "鸡蛋"},
         {"foodNameEn", "egg"},
         {"foodUrl", "cooking/cooking_egg2.png"},
         {"foodWeightEmpty", "cooking/cooking_egg.png"},
         {"foodWeightFull", "cooking/cooking_egg_broke.png"},
         {"foodPrice", "30"}},
        {{"fid", "3"},
         {"foodName", "白糖"},
         {"foodNameEn", "sugar"},
         {"foodUrl", "cooking/cooking_sugar.png"},
         {"foodWeightEmpty", "cooking/cooking_sugar_scoop_empty.png"},
         {"foodWeightFull", "cooking/cooking_sugar_scoop.png"},
         {"foodPrice", "20"}},
        {{"fid", "4"},
         {"foodName", "巧克力"},
         {"foodNameEn", "choco"},
         {"foodUrl", "cooking/cooking_chocolate.png"},
         {"foodWeightEmpty", "cooking/cooking_chocolate_empty.png"},
         {"foodWeightFull", "cooking/cooking_chocolate_full.png"},
         {"foodPrice", "30"}},
    };
}

std::string coinText() {
    return std::to_string(platform::services().settings().getInt(keys::kCoins));
}

std::string recipeText(const InfoDict& food) {
    return localizedField(food, "cookDes");
}

}  // namespace

std::shared_ptr<PLCookingScene> PLCookingScene::createScene() {
    auto scene = std::make_shared<PLCookingScene>();
    scene->buildContent();
    return scene;
}

PLCookingScene::PLCookingScene() = default;
PLCookingScene::~PLCookingScene() = default;

// A label, arrow or ingredient row that cannot be made is skipped and the build goes on, which is
// why later methods test those pointers for null.
void PLCookingScene::buildContent() {
    addFirstUseGuide();
    addDecor();
    addIngredientViews();
    addResetButton();
    addCoins();
    addCookButtons();
    addRecipeBook();
    listenForPaging();
}

void PLCookingScene::addFirstUseGuide() {
    auto guide = PLHomeGuideView::createOnFirstVisit(keys::kCookingSceneUsed);
    if (guide && guide->initWithText("cookingSceneGuideText")) addChild(guide, kOverlayZ);
}

void PLCookingScene::addDecor() {
    addChild(decor::whiteBackdrop());
    if (auto background = decor::bellBackground()) addChild(background, kBackgroundZ);
    if (auto title = decor::sceneTitle(textForKey("cookSceneName"))) addChild(title, kDecorZ);
    addChild(decor::closeButton("cooking/cooking_closeButton.png", {3, 8},
                                [this] { onCloseBtnAction(); }),
             kDecorZ);
}

void PLCookingScene::addIngredientViews() {
    const std::vector<InfoDict> records = ingredientRecords();
    for (std::size_t i = 0; i < records.size(); ++i) {
        auto view = PLCookFoodView::create();
        // Rows count from 1 and records from 0, so the egg is record 1 and row 2.
        if (!view || !view->initWithDictionary(records[i], static_cast<int>(i) + 1)) {
            engine::log("ingredientMissing->" + records[i].stringValue("foodNameEn"));
            // The slot is passed over rather than filled by the next ingredient, so the later ones
            // keep their digit: sugar stays third even without an egg row.
            continue;
        }
        // A plain pointer for later calls; the child added below is owned by the tree.
        ingredientViews_[i] = view.get();
        addChild(view, kIngredientZ);
    }
}

void PLCookingScene::addResetButton() {
    const VisibleArea area = VisibleArea::current();
    const float milkY = PLCookFoodView::rowCentreY(kMilkRow);
    // The place depends on the size of the button, so a function is passed instead of a point. A
    // button of 30 by 20 is centred 18 points from the right edge and 30 above the centre of the
    // milk row, with its lower edge level with the top of the bar.
    auto centre = [area, milkY](engine::Size button) {
        return engine::Vec2{area.ox + area.w - button.width / 2 - 3, milkY + button.height + 10};
    };
    addChild(decor::imageButton("cooking/cooking_reset.png", "cooking/cooking_reset_select.png",
                                centre, [this] { onResetAction(); }),
             kDecorZ);
}

void PLCookingScene::addCoins() {
    const VisibleArea area = VisibleArea::current();
    // The centre is 41 points from the right edge and 21 below the top.
    const engine::Vec2 iconCentre{area.ox + area.w - 6 - 35, area.oy + area.h - 6 - 15};
    placePicture(*this, "catch/catchCoin.png", iconCentre, {kCoinIconSide, kCoinIconSide}, kDecorZ);
    auto label = engine::Label::createWithTTF("", kGameFont, kCoinFontSize);
    if (!label) return;
    // Anchored at its left edge, so a longer amount grows away from the icon and not over it.
    // showCoins relies on this when it measures the room to the right.
    label->setAnchorPoint({0, 0.5f});
    label->setColor(kTextColour);
    label->setPosition({iconCentre.x + 6 + 3, iconCentre.y - 0.5f});
    coinLabel_ = label.get();
    addChild(label, kDecorZ);
    // Comes last because showCoins needs coinLabel_ and the position set above to work out the
    // room.
    showCoins();
}

void PLCookingScene::showCoins() {
    if (!coinLabel_) return;
    coinLabel_->setString(coinText());
    fitCoins();
}

// Five digits and more would run off the right edge at the full size.
void PLCookingScene::fitCoins() {
    const VisibleArea area = VisibleArea::current();
    const float room = area.ox + area.w - coinLabel_->position().x - 1;
    fitLabelToWidth(*coinLabel_, kCoinFontSize, kSmallestCoinFontSize, room);
}

// A purchase is seen to take its coins: the count runs down to what is left.
void PLCookingScene::countCoinsDown() {
    if (!coinLabel_) return;
    const int shown = InfoDict::leadingInt(coinLabel_->string());
    const int left = platform::services().settings().getInt(keys::kCoins);
    motion::countUp(*coinLabel_, shown, left, 0, kCoinCountSeconds, {}, [this] { fitCoins(); });
}

void PLCookingScene::addCookButtons() {
    const VisibleArea area = VisibleArea::current();
    const float chocolateY = PLCookFoodView::rowCentreY(kChocolateRow);
    const bool chinese = isChineseLanguage();
    // Gives a placing function for a button centred at x, with its top 6 points under the last
    // row. A button 20 high ends up 20 + 10 + 6 = 36 below the centre of the chocolate row. Both
    // values are captured by copy, so the returned function does not depend on locals that are
    // gone.
    auto below = [chocolateY](float x) {
        return [x, chocolateY](engine::Size button) {
            return engine::Vec2{x, chocolateY - kIngredientHeight / 2 - button.height / 2 - 6};
        };
    };
    // The normal picture depends on the language, while the pressed one is shared by both.
    addChild(
        decor::imageButton(chinese ? "cooking/freezeButton.png" : "cooking/freezeButton_en.png",
                           "cooking/freezeButton_select.png", below(area.ox + area.w / 2 - 30),
                           [this] { onFreezeAction(); }),
        kDecorZ);
    addChild(decor::imageButton(chinese ? "cooking/bakeButton.png" : "cooking/bakeButton_en.png",
                                "cooking/bakeButton_select.png", below(area.ox + area.w / 2 + 30),
                                [this] { onBakeAction(); }),
             kDecorZ);
}

void PLCookingScene::addRecipeBook() {
    const VisibleArea area = VisibleArea::current();
    const float arrowY = area.oy + area.h - 45;
    const float leftArrowX = area.ox + kArrowInset;
    const float rightArrowX = area.ox + area.w - kArrowInset;
    addRecipeLabel(rightArrowX - kArrowSide / 2);
    const engine::Size arrowSize{kArrowSide, kArrowSide};
    leftArrow_ =
        placePicture(*this, "cooking/cooking_left.png", {leftArrowX, arrowY}, arrowSize, kDecorZ);
    rightArrow_ =
        placePicture(*this, "cooking/cooking_right.png", {rightArrowX, arrowY}, arrowSize, kDecorZ);
}

// The box reaches under the right arrow, so every line ends short of the arrow's left edge; on
// the narrowest screens a recipe shrinks to stay in its box.
void PLCookingScene::addRecipeLabel(float rightArrowLeft) {
    const VisibleArea area = VisibleArea::current();
    const std::vector<InfoDict> foods = foodArray();
    const std::string firstPage = foods.empty() ? std::string() : recipeText(foods.front());
    const engine::Size box{area.w - 40, 70};
    const engine::Vec2 centre{area.ox + area.w / 2 + 3, area.oy + area.h - 70};
    auto label =
        engine::Label::createWithTTF(firstPage, kGameFont, kRecipeFontSize, box,
                                     engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    if (!label) return;
    engine::TextStyle style = label->style();
    style.maxLineWidth = rightArrowLeft - kRecipeArrowGap - (centre.x - box.width / 2);
    style.minSize = kSmallestRecipeFontSize;
    label->setStyle(style);
    label->setColor(kTextColour);
    label->setPosition(centre);
    recipeLabel_ = label.get();
    addChild(label, kDecorZ);
}

void PLCookingScene::listenForPaging() {
    if (leftArrow_) makePressable(*leftArrow_, [this] { turnRecipePage(-1); });
    if (rightArrow_) makePressable(*rightArrow_, [this] { turnRecipePage(+1); });
}

void PLCookingScene::turnRecipePage(int step) {
    const int lastPage = static_cast<int>(foodArray().size()) - 1;
    recipeIndex_ = std::clamp(recipeIndex_ + step, 0, std::max(lastPage, 0));
    showRecipe();
}

void PLCookingScene::showRecipe() {
    const std::vector<InfoDict> foods = foodArray();
    if (!recipeLabel_ || recipeIndex_ < 0 || recipeIndex_ >= static_cast<int>(foods.size())) {
        return;
    }
    const std::string text = recipeText(foods[static_cast<std::size_t>(recipeIndex_)]);
    // A food without recipe text leaves the text already on the page.
    if (!text.empty()) recipeLabel_->setString(text);
}

PLCookFoodView* PLCookingScene::ingredientView(int index) const {
    if (index < 0 || index >= static_cast<int>(ingredientViews_.size())) return nullptr;
    return ingredientViews_[static_cast<std::size_t>(index)];
}

void PLCookingScene::onCloseBtnAction() {
    engine::Director::get().popScene();
}

// Coins do not change here, so the coin label needs no update.
void PLCookingScene::onResetAction() {
    for (PLCookFoodView* view : ingredientViews_) {
        if (view) view->resetAction();
    }
}

void PLCookingScene::onFreezeAction() {
    onCookingAction(kFreezeMethod);
}

void PLCookingScene::onBakeAction() {
    onCookingAction(kBakeMethod);
}

void PLCookingScene::onCookingAction(const char* method) {
    // The units of milk, egg, sugar and chocolate as plain decimals, then the method: "02212".
    std::string code;
    // A row holds at most 6 units, so each ingredient gives exactly one digit, and a missing row
    // gives 0 to keep the places. No milk, two eggs, two sugar and one chocolate, baked, make
    // "0221" and then "2".
    for (PLCookFoodView* view : ingredientViews_) {
        code += std::to_string(view ? view->boughtUnits() : 0);
    }
    code += method ? method : "";
    auto panel = PLCookSuccess::create();
    // The panel picks the settings key for the food by this flag when it is confirmed.
    panel->setFromStory(fromStory_);
    if (!panel->initWithFoodKey(code)) {
        engine::log("cookPanelFailed->" + code);
        return;
    }
    // The rows keep their units, so after a failure the player can add more and cook again.
    addChild(panel, kResultZ);
}

void PLCookingScene::onFoodClickBlock(bool paid) {
    if (!coinLabel_) return;
    if (paid) {
        countCoinsDown();
        return;
    }
    coinLabel_->stopActionByTag(kPulseTag);
    auto pulse = engine::Sequence::create({engine::ScaleTo::create(kPulseSeconds, kPulseScale),
                                           engine::ScaleTo::create(kPulseSeconds, 1)});
    if (pulse) {
        pulse->setTag(kPulseTag);
        coinLabel_->runAction(pulse);
    }
    // The red stays for the rest of the visit, also after later purchases.
    coinLabel_->setColor(kShortOfCoinsColour);
}

void PLCookingScene::onToastAction(const char* text) {
    if (!text || *text == '\0') return;
    PLToast::show(*this, text, kToastFontSize, kToastSeconds);
}

}  // namespace pl
