#pragma once

#include "engine/nodes/Sprite.h"

#include <memory>
#include <string_view>

namespace engine {
class Label;
}  // namespace engine

namespace pl {

// The cat's life bar with its name. It fills one step per hit up to the life total and never
// empties again; its count is what decides the catch.
class PLCatchLifeSprite : public engine::Sprite {
public:
    static std::shared_ptr<PLCatchLifeSprite> create();

    // Builds the bar empty, half the visible width wide, with the name on it. A picture or a
    // label that cannot be made is left out; the count still works.
    bool initWithLifeTotal(int lifeTotal, std::string_view name);
    // Shows hitCount hits, at most the life total. A full bar changes no more.
    void changeByHitCount(int hitCount);

    int lifeCount() const { return lifeCount_; }
    int lifeTotal() const { return lifeTotal_; }
    float barWidth() const { return barWidth_; }
    float barHeight() const { return barHeight_; }
    engine::Sprite* barBack() const { return barBack_; }
    engine::Sprite* barFill() const { return barFill_; }
    engine::Label* nameLabel() const { return nameLabel_; }

private:
    void addBarBack();
    void addBarFill();
    void addNameLabel(std::string_view name);
    void resizeFill();

    int lifeCount_ = 0;
    int lifeTotal_ = 0;
    float barWidth_ = 0;
    float barHeight_ = 13;
    // Owned by the tree.
    engine::Sprite* barBack_ = nullptr;
    engine::Sprite* barFill_ = nullptr;
    engine::Label* nameLabel_ = nullptr;
};

}  // namespace pl
