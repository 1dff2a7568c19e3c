#pragma once

#include "engine/scene/Node.h"

#include <memory>
#include <string_view>

namespace engine {
class Label;
class LayerColor;
class Sprite;
}  // namespace engine

namespace pl {

// A short message in the middle of the screen on a dark translucent box; it removes itself
// `duration` seconds of frame time after it first shows, also when another screen covers its
// own meanwhile, and goes with its screen when that closes. A tap on the box is the toast's: it
// closes the toast early, and what lies beneath never sees it; touches elsewhere pass on.
class PLToast : public engine::Node {
public:
    // Null when the toast cannot be made; the caller then adds nothing.
    static std::shared_ptr<PLToast> create(std::string_view text, int fontSize, float duration);
    // Shows a new toast on `scene` at kToastZ, above its guides and panels, in place of the
    // toast it shows; the one shown (owned by the scene), or null when it cannot be made, which
    // leaves the old one.
    static PLToast* show(engine::Node& scene, std::string_view text, int fontSize, float duration);

    // Replaces the text; a toast already shown then counts its duration from now.
    void setText(std::string_view text, int fontSize, float duration);
    // (Re)makes the dark box behind the text (and its picture), a little larger than both.
    // Spelt so on purpose: callers know it by this name, so it stays as it is.
    void setBackgound();
    // Shows a picture of what the message is about (a coin for coins paid) left of the text, as
    // high as the text, the box grown round both; false, and the toast as it was, when the
    // picture cannot be loaded.
    bool setIcon(std::string_view picture);
    void removeSelf();

    void onEnter() override;

    engine::Label* textLabel() const { return textLabel_; }
    engine::LayerColor* backgroundLayer() const { return backgroundLayer_; }
    engine::Sprite* icon() const { return icon_; }

private:
    void startTimedRemoval();
    float shownWidth() const;
    void closeOnTap();

    engine::Label* textLabel_ = nullptr;             // owned by the tree
    engine::LayerColor* backgroundLayer_ = nullptr;  // owned by the tree
    engine::Sprite* icon_ = nullptr;                 // owned by the tree
    int fontSize_ = 0;
    float duration_ = 0;
    bool shown_ = false;
    // Carries the removal timer. It stays outside the tree, where no covered screen pauses it:
    // the toast's own timers stop while its screen is covered.
    std::shared_ptr<engine::Node> expiryClock_ = engine::Node::create();
};

}  // namespace pl
