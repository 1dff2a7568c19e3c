#pragma once

#include "engine/nodes/Sprite.h"

#include <memory>
#include <string_view>

namespace engine {
class Label;
}  // namespace engine

namespace pl {

// The panel shown after freezing or baking: the food the recipe code makes, with its name, or a
// failure picture and message. It takes no tap in its first moment; then a tap on the panel
// confirms: a food is stored (for the story or put out at home) and the kitchen closes; a
// failure only closes the panel.
class PLCookSuccess : public engine::Sprite {
public:
    // An empty panel; set fromStory, then initWithFoodKey.
    static std::shared_ptr<PLCookSuccess> create();

    PLCookSuccess();
    ~PLCookSuccess() override;

    void setFromStory(bool fromStory) { fromStory_ = fromStory; }
    bool fromStory() const { return fromStory_; }

    // Builds the panel for a recipe code (milk, egg, sugar, chocolate units and the method,
    // "02212"). A code that no food has shows the failure. Pictures that cannot be loaded are
    // left out.
    bool initWithFoodKey(std::string_view code);

    bool matched() const { return matched_; }
    // The fid of the food made; 0 when nothing matched.
    int cookedFid() const { return cookedFid_; }
    engine::Label* messageLabel() const { return messageLabel_; }
    // The food's picture, or the failure picture; null when it could not be loaded.
    engine::Sprite* foodPicture() const { return foodPicture_; }

private:
    void addBackground();
    void addMessageLabel();
    void findFood(std::string_view code);
    void addFoodPicture(const std::string& picture);
    void addNextButton();
    void listenForConfirm();
    void confirm();

    bool fromStory_ = false;
    bool matched_ = false;
    int cookedFid_ = 0;
    engine::Label* messageLabel_ = nullptr;  // owned by the tree
    engine::Sprite* foodPicture_ = nullptr;  // owned by the tree
    engine::Sprite* nextButton_ = nullptr;   // owned by the tree
};

}  // namespace pl
