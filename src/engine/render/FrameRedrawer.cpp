#include "engine/render/FrameRedrawer.h"

#include "engine/render/DrawListDiff.h"
#include "engine/render/RedrawRegion.h"
#include "engine/render/RenderDevice.h"

#include <cmath>

namespace engine {

void FrameRedrawer::drawFrame(Color4B clear, const SceneDrawing& drawScene) {
    if (!device_.keepsFrames()) {
        device_.beginFrame(clear);
        drawScene(device_);
        device_.endFrame();
        lastRedrawn_ = {wholeFrame()};
        return;
    }
    // Begun before the scene draws: beginning fits the frame to a resized window, which
    // changes where everything lands.
    const bool overLast = device_.beginFrameOverLast();
    if (!overLast) device_.beginFrame(clear);
    recorder_.start(wholeFrame());
    drawScene(recorder_);
    std::vector<DrawCommand> commands = recorder_.finish();
    if (overLast && onlyChanges_ && clear == lastClear_) {
        const RedrawRegion changed = DrawListDiff::changedRegion(lastDrawn_, commands);
        if (worthRedrawingPart(changed)) {
            drawPart(changed, clear, commands);
        } else {
            drawWhole(true, clear, commands);
        }
    } else {
        drawWhole(overLast, clear, commands);
    }
    device_.endFrame();
    lastDrawn_ = std::move(commands);
    lastClear_ = clear;
}

// The pixels of the frame as drawn, with a pixel to spare where its density leaves a part.
PixelRect FrameRedrawer::wholeFrame() const {
    const float density = device_.frameDensity();
    return {0, 0, static_cast<int>(std::ceil(static_cast<float>(device_.frameWidth()) * density)),
            static_cast<int>(std::ceil(static_cast<float>(device_.frameHeight()) * density))};
}

bool FrameRedrawer::worthRedrawingPart(const RedrawRegion& changed) const {
    return static_cast<double>(changed.area()) <=
           kMostRedrawnShare * static_cast<double>(wholeFrame().area());
}

void FrameRedrawer::drawWhole(bool overLast, Color4B clear,
                              const std::vector<DrawCommand>& commands) {
    if (overLast) device_.clearRect(wholeFrame(), clear);
    for (const DrawCommand& command : commands) command.replay(device_);
    lastRedrawn_ = {wholeFrame()};
}

void FrameRedrawer::drawPart(const RedrawRegion& changed, Color4B clear,
                             const std::vector<DrawCommand>& commands) {
    lastRedrawn_ = changed.rectangles();
    for (const PixelRect& rect : changed.rectangles()) {
        device_.clearRect(rect, clear);
        device_.pushClip(rect.toRect());
        for (const DrawCommand& command : commands) {
            if (command.bounds.overlaps(rect)) command.replay(device_);
        }
        device_.popClip();
    }
}

}  // namespace engine
