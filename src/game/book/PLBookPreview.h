#pragma once

#include "engine/scene/Scene.h"

#include <memory>

namespace engine {
class Sprite;
}

namespace pl {

// One open page of the cat book at the full visible width.
class PLBookPreview : public engine::Scene {
public:
    // An empty scene; initWithIndex builds its content. Null when it cannot be made.
    static std::shared_ptr<PLBookPreview> create();

    // Page 2 and 3 show their own picture, any other value the first page's. False when the
    // scene cannot be initialised.
    bool initWithIndex(int page);
    void onCloseBtnAction();

    // Null when the page picture could not be loaded.
    engine::Sprite* getPageSprite() const { return pageSprite; }

    static const char* pagePicture(int page);

private:
    engine::Sprite* pageSprite = nullptr;  // owned by the tree
};

}  // namespace pl
