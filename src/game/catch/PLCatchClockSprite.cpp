/*
 * Lays one picture over a given rectangle; its centre is half the frame's size because children
 * are placed in this sprite's own coordinates, not in the parent's.
 */
#include "game/catch/PLCatchClockSprite.h"

#include "game/shell/Pictures.h"

namespace pl {

std::shared_ptr<PLCatchClockSprite> PLCatchClockSprite::create() {
    return std::make_shared<PLCatchClockSprite>();
}

bool PLCatchClockSprite::initWithFrame(const engine::Rect& frame) {
    setAnchorPoint({0, 0});
    setPosition(frame.origin);
    setContentSize(frame.size);
    clockPicture_ = placePicture(*this, "catch/catchClock.png",
                                 {frame.size.width / 2, frame.size.height / 2}, frame.size, 10);
    return true;
}

}  // namespace pl
