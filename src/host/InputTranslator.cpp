#include "host/InputTranslator.h"

#include <SDL.h>

#include <algorithm>
#include <memory>

namespace host {

namespace {

void call(const std::function<void()>& command) {
    if (command) command();
}

}  // namespace

InputTranslator::InputTranslator(InputSink sink, std::function<WindowView()> view)
    : sink_(std::move(sink)), view_(std::move(view)) {
    fingers_.fill(kFree);
}

bool InputTranslator::resizesWindow(const SDL_Event& event) {
    return event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
}

void InputTranslator::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            fingerEvent(event);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONUP:
            mouseEvent(event);
            break;
        case SDL_WINDOWEVENT:
            windowEvent(event);
            break;
        case SDL_KEYDOWN:
            keyEvent(event);
            break;
        case SDL_QUIT:
            call(sink_.quit);
            break;
        case SDL_DROPFILE:
            fileDropped(event);
            break;
        default:
            break;
    }
}

void InputTranslator::fileDropped(const SDL_Event& event) {
    // The path is the translator's to free.
    const std::unique_ptr<char, decltype(&SDL_free)> file(event.drop.file, SDL_free);
    if (file && sink_.fileDropped) sink_.fileDropped(file.get());
}

// Fingers come in as fractions of the window. The mouse is touch 0; fingers take the lowest
// free touch number from 1 to 9.
void InputTranslator::fingerEvent(const SDL_Event& event) {
    const SDL_TouchFingerEvent& f = event.tfinger;
    const engine::Letterbox box = view_().frameInDrawable;
    const engine::Vec2 drawable{f.x * box.drawable().width, f.y * box.drawable().height};
    const engine::Vec2 pixel = box.toFrame(drawable);
    if (event.type == SDL_FINGERDOWN) {
        if (!box.showsFrame(drawable)) return;
        const int slot = claimSlot(f.fingerId);
        if (slot >= 0 && sink_.touchBegan) sink_.touchBegan(slot, pixel);
        return;
    }
    const int slot = slotOf(f.fingerId);
    if (slot < 0) return;
    if (event.type == SDL_FINGERMOTION) {
        if (sink_.touchMoved) sink_.touchMoved(slot, pixel);
    } else {
        fingers_[static_cast<std::size_t>(slot)] = kFree;
        if (sink_.touchEnded) sink_.touchEnded(slot, pixel);
    }
}

void InputTranslator::mouseEvent(const SDL_Event& event) {
    // A touch screen also reports its fingers as mouse events; those are handled as fingers.
    if (event.type == SDL_MOUSEMOTION ? event.motion.which == SDL_TOUCH_MOUSEID
                                      : event.button.which == SDL_TOUCH_MOUSEID) {
        return;
    }
    const bool motion = event.type == SDL_MOUSEMOTION;
    if (motion ? !mouseDown_ : event.button.button != SDL_BUTTON_LEFT) return;
    const WindowView view = view_();
    const engine::Vec2 windowPoint =
        motion
            ? engine::Vec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y))
            : engine::Vec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
    const engine::Vec2 inDrawable = windowPoint * view.drawablePixelsPerWindowUnit;
    const engine::Vec2 pixel = view.frameInDrawable.toFrame(inDrawable);
    if (motion) {
        if (sink_.touchMoved) sink_.touchMoved(0, pixel);
        return;
    }
    if (event.type == SDL_MOUSEBUTTONDOWN && !mouseDown_) {
        if (!view.frameInDrawable.showsFrame(inDrawable)) return;
        mouseDown_ = true;
        if (sink_.touchBegan) sink_.touchBegan(0, pixel);
    } else if (event.type == SDL_MOUSEBUTTONUP && mouseDown_) {
        mouseDown_ = false;
        if (sink_.touchEnded) sink_.touchEnded(0, pixel);
    }
}

void InputTranslator::windowEvent(const SDL_Event& event) {
    // Only minimising counts: SDL hides and shows a window by itself while it sets up its
    // renderer, and that is not the player leaving.
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
            if (!inBackground_) call(sink_.background);
            inBackground_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            if (inBackground_) call(sink_.foreground);
            inBackground_ = false;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            call(sink_.quit);
            break;
        default:
            break;
    }
}

// A key held down repeats; each command acts once per press.
void InputTranslator::keyEvent(const SDL_Event& event) {
    if (event.key.repeat) return;
    const SDL_Keycode key = event.key.keysym.sym;
    const bool alt = (event.key.keysym.mod & KMOD_ALT) != 0;
    const bool enter = key == SDLK_RETURN || key == SDLK_KP_ENTER;
    // Ctrl+M and the like belong to the desktop, not to the game.
    const bool plain = (event.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0;
    if (key == SDLK_F11 || (alt && enter)) {
        call(sink_.toggleFullscreen);
    } else if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
        call(sink_.back);
    } else if (key == SDLK_m && plain) {
        call(sink_.toggleMute);
    }
}

int InputTranslator::claimSlot(std::int64_t finger) {
    for (int slot = 1; slot < kMaxTouches; ++slot) {
        if (fingers_[static_cast<std::size_t>(slot)] == kFree) {
            fingers_[static_cast<std::size_t>(slot)] = finger;
            return slot;
        }
    }
    return -1;  // more fingers than the game follows: the extra ones are ignored
}

int InputTranslator::slotOf(std::int64_t finger) const {
    const auto it = std::find(fingers_.begin(), fingers_.end(), finger);
    return it == fingers_.end() ? -1 : static_cast<int>(it - fingers_.begin());
}

}  // namespace host
