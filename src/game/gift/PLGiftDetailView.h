#pragma once

#include "engine/scene/Scene.h"

#include <memory>
#include <optional>
#include <string>

namespace pl {

// A full-screen story picture ("story/story<id>.jpg") at the full visible width, scrolling
// vertically, or "will update soon..." when there is none; the close button returns to the
// scene below.
class PLGiftDetailView : public engine::Scene {
public:
    // An empty scene; initDetailViewWithGid builds its content. Null when it cannot be made.
    static std::shared_ptr<PLGiftDetailView> create();

    // `id` is a gift or pet id as decimal text; no id builds only the white background.
    void initDetailViewWithGid(std::optional<std::string> id);
    void onCloseBtnAction();

private:
    void addStoryPicture(const std::string& id);
    void addPlaceholderText();
};

}  // namespace pl
