#pragma once

#include "engine/nodes/Sprite.h"

#include <array>
#include <memory>
#include <string>

namespace engine {
class Label;
}  // namespace engine

namespace pl {

class InfoDict;

// One ingredient row of the kitchen: a coloured bar with the ingredient's icon, its name and
// unit price, and six unit pictures that fill up as the player buys. A tap buys one unit with
// the saved coins and tells the kitchen (its parent) how it went.
class PLCookFoodView : public engine::Sprite {
public:
    static constexpr int kCapacity = 6;

    // An empty view: no picture, empty paths, no units.
    static std::shared_ptr<PLCookFoodView> create();

    PLCookFoodView();
    ~PLCookFoodView() override;

    // Builds the row from an ingredient record ("foodPrice", "foodWeightEmpty",
    // "foodWeightFull", "foodUrl", "foodName", "foodNameEn") and its row number, 1 to 4 from
    // the top. Pictures that cannot be loaded are left out.
    bool initWithDictionary(const InfoDict& record, int row);
    // Where the centre of a row (1 to 4 from the top) lies on the visible area: rows are 42
    // points apart, the first 120 points below the top.
    static float rowCentreY(int row);
    // Empties every unit and shrinks the icon back; the coins spent are not given back.
    void resetAction();

    int price() const { return price_; }
    int boughtUnits() const { return boughtUnits_; }
    const std::string& emptyPicture() const { return emptyPicture_; }
    const std::string& fullPicture() const { return fullPicture_; }
    engine::Sprite* icon() const { return icon_; }
    engine::Label* nameLabel() const { return nameLabel_; }
    // Null where the unit picture could not be loaded.
    engine::Sprite* unitSprite(int index) const;

private:
    void addBar(float barWidth);
    void addIcon(const std::string& picture);
    void addNameLabel(const InfoDict& record);
    void addUnitSprites(float barWidth);
    void listenForTaps();
    void buyOneUnit();
    void showUnits();
    void scaleIconTo(float scale);

    int price_ = 0;
    std::string emptyPicture_;
    std::string fullPicture_;
    int boughtUnits_ = 0;
    engine::Sprite* icon_ = nullptr;                        // owned by the tree
    engine::Label* nameLabel_ = nullptr;                    // owned by the tree
    std::array<engine::Sprite*, kCapacity> unitSprites_{};  // owned by the tree
};

}  // namespace pl
