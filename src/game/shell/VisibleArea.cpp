/*
 * Asks the director for its visible rectangle and window size at each call; a returned value does
 * not follow later changes.
 */
#include "game/shell/VisibleArea.h"

#include "engine/scene/Director.h"

namespace pl {

VisibleArea VisibleArea::current() {
    const engine::Director& director = engine::Director::get();
    const engine::Vec2 origin = director.visibleOrigin();
    const engine::Size size = director.visibleSize();
    return {origin.x, origin.y, size.width, size.height};
}

engine::Size VisibleArea::windowSize() {
    return engine::Director::get().winSize();
}

}  // namespace pl
