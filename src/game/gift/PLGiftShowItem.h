#pragma once

#include "engine/nodes/Sprite.h"

#include <memory>

namespace engine {
class Label;
}

namespace pl {

class InfoDict;

// What a tap on a gift cell does.
enum PLGiftShowType : int {
    PLGiftShowTypeStory = 0,   // opens the story picture of the gift
    PLGiftShowTypeSelect = 1,  // sets the gift out in the slot and closes the gift scene
};

// One square cell of the gift grid: picture, name and owned count. It takes the touches that
// begin on it (swallowing them) and acts when they end, wherever they end. Its tag is the gid.
class PLGiftShowItem : public engine::Sprite {
public:
    static std::shared_ptr<PLGiftShowItem> create();

    // Builds the cell of `gift` at grid position `index` (0-based, three columns from the top
    // left of the visible rectangle). A gift picture that cannot be loaded leaves the cell
    // without one.
    bool initWithDictionary(const InfoDict& gift, int index, PLGiftShowType type, int count);
    void initGBID(int gbid);

    // Null when the picture could not be loaded.
    engine::Sprite* getGiftSprite() const { return giftSprite; }
    engine::Label* getCountLabel() const { return countLabel; }
    PLGiftShowType getShowType() const { return showType; }
    int getGid() const { return gid; }
    int getGbid() const { return gbid; }

    // The cell side for the current visible rectangle.
    static float cellSize();

private:
    void addPicture(const InfoDict& gift, float c);
    void addCountLabel(int count, float c);
    void listenToTouches();
    void onTouchEnded();
    void selectGift();
    void openStory();

    engine::Sprite* giftSprite = nullptr;  // owned by the tree
    engine::Label* countLabel = nullptr;   // owned by the tree
    PLGiftShowType showType = PLGiftShowTypeSelect;
    int gid = 0;
    int gbid = 0;
};

}  // namespace pl
