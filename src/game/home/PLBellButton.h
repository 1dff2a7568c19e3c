#pragma once

#include "game/home/PLHomeButton.h"

#include <memory>

namespace pl {

// The bell in the top-left corner: asks the host to share the game.
class PLBellButton : public PLHomeButton {
public:
    static constexpr const char* kPicture = "homepage/homepage_bell.png";

    static std::shared_ptr<PLBellButton> create();
    bool makeup();

private:
    void onButtonAction() override;
};

}  // namespace pl
