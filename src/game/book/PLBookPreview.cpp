/*
 * Shows a single page picture as its own scene, with a close button that returns to the scene
 * below. The layers are ordered by z: white backdrop at 0, bell background at 10, close button at
 * 30 and the page at 100, above them all.
 */
#include "game/book/PLBookPreview.h"

#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "game/shell/Pictures.h"
#include "game/shell/SceneDecor.h"
#include "game/shell/VisibleArea.h"

namespace pl {
namespace {

// Height over width of every page picture as the book shows it.
constexpr float kPageAspect = 0.64125f;

}  // namespace

std::shared_ptr<PLBookPreview> PLBookPreview::create() {
    return std::make_shared<PLBookPreview>();
}

const char* PLBookPreview::pagePicture(int page) {
    switch (page) {
        case 2:
            return "catbook/catbookSceneB.jpg";
        case 3:
            return "catbook/catbookSceneC.jpg";
        default:
            return "catbook/catbookSceneA.jpg";
    }
}

bool PLBookPreview::initWithIndex(int page) {
    addChild(decor::whiteBackdrop(), 0);
    if (auto background = decor::bellBackground()) addChild(std::move(background), 10);
    if (auto menu = decor::closeButton(decor::kCloseButtonPicture, {3, 3},
                                       [this] { onCloseBtnAction(); })) {
        addChild(std::move(menu), 30);
    }

    const VisibleArea area = VisibleArea::current();
    // The height follows from the width: a visible width of 480 gives a page 307.8 high.
    pageSprite =
        placePicture(*this, pagePicture(page), area.centre(), {area.w, area.w * kPageAspect}, 100);
    return true;
}

void PLBookPreview::onCloseBtnAction() {
    // PLBookScene pushes this scene on top of itself, so popping it brings the book back.
    engine::Director::get().popScene();
}

}  // namespace pl
