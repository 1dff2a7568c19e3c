#pragma once

#include "engine/scene/Node.h"

#include <memory>
#include <string_view>

namespace engine {
class Label;
class LayerColor;
}  // namespace engine

namespace pl {

// A short message in the middle of the screen on a dark translucent box; it removes itself
// after its duration. A tap on the box is the toast's: it closes the toast early, and what lies
// beneath never sees it; touches elsewhere pass on. Callers add it at z 1000.
class PLToast : public engine::Node {
public:
    // Null when the toast cannot be made; the caller then adds nothing.
    static std::shared_ptr<PLToast> create(std::string_view text, int fontSize, float duration);

    void setText(std::string_view text, int fontSize, float duration);
    // (Re)makes the dark box behind the text, a little larger than the text. Spelt so on
    // purpose: callers know it by this name, so it stays as it is.
    void setBackgound();
    void removeSelf();

    engine::Label* textLabel() const { return textLabel_; }
    engine::LayerColor* backgroundLayer() const { return backgroundLayer_; }

private:
    // A scale to the present scale for `duration` seconds, then removeSelf.
    void startTimedRemoval(float duration);
    void closeOnTap();

    engine::Label* textLabel_ = nullptr;             // owned by the tree
    engine::LayerColor* backgroundLayer_ = nullptr;  // owned by the tree
    int fontSize_ = 0;
};

}  // namespace pl
