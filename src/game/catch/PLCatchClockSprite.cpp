#include "game/catch/PLCatchClockSprite.h"

namespace pl {

std::shared_ptr<PLCatchClockSprite> PLCatchClockSprite::create() {
    return std::make_shared<PLCatchClockSprite>();
}

bool PLCatchClockSprite::initWithFrame(const engine::Rect& frame) {
    setAnchorPoint({0, 0});
    setPosition(frame.origin);
    setContentSize(frame.size);
    auto picture = engine::Sprite::create("catch/catchClock.png");
    if (!picture) return true;
    picture->setPosition({frame.size.width / 2, frame.size.height / 2});
    picture->setContentSize(frame.size);
    clockPicture_ = picture.get();
    addChild(std::move(picture), 10);
    return true;
}

}  // namespace pl
