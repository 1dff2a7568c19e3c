#pragma once

#include "engine/scene/Scene.h"

#include <memory>

namespace pl {

// Where the player sets an owned gift out in one of the two gift slots of the home page: one
// cell per owned gift, in gift order without gaps. Choosing a cell spends one of that gift,
// fills the slot and returns to the home page.
class PLGiftScene : public engine::Scene {
public:
    // Null when the scene cannot be initialised.
    static std::shared_ptr<PLGiftScene> createScene();

    // Adds a cell for every gift the player owns; a choice fills home slot `gbid` (1 or 2).
    // Called once, right after createScene.
    void initWithShowGbid(int gbid);
    void onCloseBtnAction();

private:
    bool init();
    void addFirstUseGuide();
    void addDecor();
};

}  // namespace pl
