#pragma once

#include "game/home/PLHomeButton.h"

#include <memory>

namespace pl {

// The book in the top-right corner: opens the cat book.
class PLHomeBookButton : public PLHomeButton {
public:
    static constexpr const char* kPicture = "homepage/homepage_book.png";

    static std::shared_ptr<PLHomeBookButton> create();
    bool makeup();

private:
    void onButtonAction() override;
};

}  // namespace pl
