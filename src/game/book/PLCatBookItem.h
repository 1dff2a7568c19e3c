#pragma once

#include "engine/nodes/Sprite.h"

#include <memory>
#include <string_view>

namespace pl {

class InfoDict;

// One cell of the cat book: the cat's picture once collected (the hidden cat before), its name
// always, and for collected cats with a story picture a small book button that opens it. The
// scene sets the cell's tag to the pid.
class PLCatBookItem : public engine::Sprite {
public:
    static std::shared_ptr<PLCatBookItem> create();

    // A picture that cannot be loaded leaves the cell without one.
    bool initWithDictionary(const InfoDict& pet);
    // Opens the story picture of the cat in the tag.
    void onTouchCatItemAction();

    // Null when the picture could not be loaded.
    engine::Sprite* getCatSprite() const { return catSprite; }

    // The cell side for the current visible rectangle.
    static float cellSize();
    // Whether a collected cat with this pid text has a story picture.
    static bool hasStoryPicture(std::string_view pid);

private:
    void addBookButton(float c);

    engine::Sprite* catSprite = nullptr;  // owned by the tree
};

}  // namespace pl
