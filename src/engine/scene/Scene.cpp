/*
 * Builds a screen's root node, taking its size at construction.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace engine {

std::shared_ptr<Scene> Scene::create() {
    return std::make_shared<Scene>();
}

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    // Without a director the size stays default.
    if (Director::exists()) setContentSize(Director::get().winSize());
}

}  // namespace engine
