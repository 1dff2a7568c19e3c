#pragma once

#include "game/home/PLHomeButton.h"

#include <memory>

namespace pl {

class InfoDict;

// Home gift slot 1 or 2: shows the gift set out in it and opens the gift scene for the slot.
class PLGiftButton : public PLHomeButton {
public:
    static constexpr const char* kPlaceholderPicture = "homepage/homepage_placehold.png";

    static std::shared_ptr<PLGiftButton> create();
    // info is {"gbid": "1"} or {"gbid": "2"}.
    bool initWithDictionary(const InfoDict& info);

    int gbid() const { return gbid_; }

private:
    void onButtonAction() override;

    int gbid_ = 0;
};

}  // namespace pl
