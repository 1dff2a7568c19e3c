#include "game/gift/PLGiftDetailView.h"

#include "engine/nodes/Label.h"
#include "engine/nodes/Menu.h"
#include "engine/nodes/ScrollView.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "game/shell/GameStyle.h"
#include "game/shell/PanelMotion.h"
#include "game/shell/SceneDecor.h"
#include "game/shell/TextTable.h"
#include "game/shell/VisibleArea.h"

namespace pl {
namespace {

constexpr const char* kStoryPicture = "story/story%s.jpg";
constexpr const char* kNoPictureText = "will update soon...";
// Above the backdrop at 0 and below the close button at 30, so a long picture scrolls beneath the
// button.
constexpr int kContentZ = 20;

}  // namespace

std::shared_ptr<PLGiftDetailView> PLGiftDetailView::create() {
    return std::make_shared<PLGiftDetailView>();
}

void PLGiftDetailView::initDetailViewWithGid(std::optional<std::string> id) {
    addChild(decor::whiteBackdrop(), 0);
    if (!id) return;
    if (auto menu = decor::closeButton(decor::kCloseButtonPicture, {3, 3},
                                       [this] { onCloseBtnAction(); })) {
        addChild(std::move(menu), 30);
    }
    addStoryPicture(*id);
}

// The picture fills the visible width; a picture taller than the screen scrolls.
void PLGiftDetailView::addStoryPicture(const std::string& id) {
    auto picture = engine::Sprite::create(fillPlaceholder(kStoryPicture, id));
    if (!picture) {
        addPlaceholderText();
        return;
    }
    const VisibleArea area = VisibleArea::current();
    auto scroller = engine::ScrollView::create(area.size());
    scroller->setBounceEnabled(true);
    scroller->setAnchorPoint({0.5f, 0.5f});
    scroller->setPosition(area.centre());

    const engine::Size pictureSize = picture->contentSize();
    const float scale = pictureSize.width > 0 ? area.w / pictureSize.width : 1;
    picture->setScale(scale);
    picture->setAnchorPoint({0, 0});
    picture->setPosition({0, area.oy});
    scroller->setInnerContainerSize({area.w, pictureSize.height * scale});
    scroller->addChild(std::move(picture));
    motion::popIn(*scroller);
    addChild(std::move(scroller), kContentZ);
}

void PLGiftDetailView::addPlaceholderText() {
    auto label = engine::Label::createWithTTF(kNoPictureText, kGameFont, 13);
    // Without the font the scene still has its backdrop and close button.
    if (!label) return;
    label->setColor(kTextColour);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(VisibleArea::current().centre());
    addChild(std::move(label), kContentZ);
}

void PLGiftDetailView::onCloseBtnAction() {
    engine::Director::get().popScene();
}

}  // namespace pl
