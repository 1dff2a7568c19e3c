#pragma once

#include "engine/base/Geometry.h"
#include "game/support/GameFixture.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Scene;
}  // namespace engine

namespace pl {
class PLCookFoodView;
class PLCookSuccess;
class PLCookingScene;
}  // namespace pl

namespace support {

// The kitchen pushed over a stand-in home scene in a booted game, with the coins and the
// device language the test chooses, driven by taps on its rows, buttons and panels.
class KitchenDriver {
public:
    struct Options {
        std::string language = "en";
        int coins = 10000;
        bool fromStory = false;
        // The kitchen's guide was already shown, so taps reach the kitchen at once.
        bool guideSeen = true;
        // The frame in pixels.
        int frameWidth = 540;
        int frameHeight = 960;
    };

    KitchenDriver();
    explicit KitchenDriver(Options options);
    ~KitchenDriver();

    GameFixture& game() { return *game_; }
    engine::Scene* home() const { return home_.get(); }
    // The kitchen while it is the top scene, else null.
    pl::PLCookingScene* kitchen() const;
    pl::PLCookFoodView& ingredient(int index) const;
    int coins();

    // Taps the left end of a row (milk 0 ... chocolate 3), which no result panel covers.
    void tapIngredient(int index, int times = 1);
    // Buys the units of milk, egg, sugar and chocolate.
    void buy(int milk, int egg, int sugar, int chocolate);
    // Taps the menu button that shows this picture.
    void tapButton(std::string_view picture);
    std::vector<pl::PLCookSuccess*> panels() const;
    void tapPanel(const pl::PLCookSuccess& panel);

private:
    std::unique_ptr<GameFixture> game_;
    std::shared_ptr<engine::Scene> home_;
};

}  // namespace support
