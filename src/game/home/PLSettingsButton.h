#pragma once

#include "game/home/PLHomeButton.h"

#include <functional>
#include <memory>

namespace pl {

// The small gear beside the book, in the top row: opens the settings.
class PLSettingsButton : public PLHomeButton {
public:
    static constexpr const char* kPicture = "homepage/homepage_settings.png";

    static std::shared_ptr<PLSettingsButton> create();
    // open runs when the button is pressed.
    bool makeup(std::function<void()> open);

private:
    void onButtonAction() override;

    std::function<void()> open_;
};

}  // namespace pl
