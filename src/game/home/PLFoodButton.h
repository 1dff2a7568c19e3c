#pragma once

#include "game/home/PLHomeButton.h"

#include <memory>

namespace pl {

class InfoDict;

// The food slot: shows the food set out and opens the kitchen.
class PLFoodButton : public PLHomeButton {
public:
    static constexpr const char* kBasePicture = "homepage/homepage_foodbtn.png";
    static constexpr int kSlot = 3;

    static std::shared_ptr<PLFoodButton> create();
    // info is {"gbid": "3"}; the slot's place is fixed, so it is not read.
    bool initWithDictionary(const InfoDict& info);

private:
    void onButtonAction() override;
};

}  // namespace pl
