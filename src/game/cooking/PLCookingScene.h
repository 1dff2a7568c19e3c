#pragma once

#include "engine/scene/Scene.h"

#include <array>
#include <memory>

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace pl {

class PLCookFoodView;

// The kitchen: four ingredient rows bought with coins, a recipe book paged with two arrows,
// and the freeze and bake buttons that cook what was bought into a result panel.
class PLCookingScene : public engine::Scene {
public:
    // Builds the kitchen; pictures that cannot be loaded are left out.
    static std::shared_ptr<PLCookingScene> createScene();

    PLCookingScene();
    ~PLCookingScene() override;

    // Set by the story house before it pushes the kitchen: a cooked food then goes to the
    // story instead of being put out at home.
    void setFromStory(bool fromStory) { fromStory_ = fromStory; }
    bool fromStory() const { return fromStory_; }

    void onCloseBtnAction();
    void onResetAction();
    void onFreezeAction();
    void onBakeAction();
    // Cooks the units bought with a method ("1" freeze, "2" bake) into a result panel.
    void onCookingAction(const char* method);
    // After a purchase attempt of an ingredient row: true refreshes the coin label, false
    // pulses it and turns it red for the rest of the scene's life.
    void onFoodClickBlock(bool paid);
    // A toast with the text; an empty text shows nothing.
    void onToastAction(const char* text);

    int recipeIndex() const { return recipeIndex_; }
    // Milk, egg, sugar, chocolate; null where a row could not be built.
    PLCookFoodView* ingredientView(int index) const;
    engine::Label* coinLabel() const { return coinLabel_; }
    engine::Label* recipeLabel() const { return recipeLabel_; }
    // Null where the picture could not be loaded.
    engine::Sprite* leftArrow() const { return leftArrow_; }
    engine::Sprite* rightArrow() const { return rightArrow_; }

private:
    void buildContent();
    void addFirstUseGuide();
    void addDecor();
    void addIngredientViews();
    void addResetButton();
    void addCoins();
    void showCoins();
    void fitCoins();
    void countCoinsDown();
    void addCookButtons();
    void addRecipeBook();
    void addRecipeLabel(float rightArrowLeft);
    void listenForPaging();
    // One page back (-1) or on (+1), staying within the recipes.
    void turnRecipePage(int step);
    void showRecipe();

    bool fromStory_ = false;
    int recipeIndex_ = 0;
    std::array<PLCookFoodView*, 4> ingredientViews_{};  // owned by the tree
    engine::Label* coinLabel_ = nullptr;                // owned by the tree
    engine::Label* recipeLabel_ = nullptr;              // owned by the tree
    engine::Sprite* leftArrow_ = nullptr;               // owned by the tree
    engine::Sprite* rightArrow_ = nullptr;              // owned by the tree
};

}  // namespace pl
