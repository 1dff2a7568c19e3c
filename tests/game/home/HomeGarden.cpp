/*
 * Stages and reads a saved garden through the settings store, so that a test need not play a visit
 * out first. The writers only change stored keys and draw nothing, so a page shows what they
 * stored once it runs a pass after them. The readers look at two different sides of the result:
 * catItems walks the nodes on the page, visitingPids asks the stored flags, and a test can hold
 * one against the other.
 */
#include "game/home/HomeGarden.h"

#include "engine/scene/Director.h"
#include "game/catalogue/PetCatalogue.h"
#include "game/home/PLCatLevelView.h"
#include "game/home/PLCatShowItem.h"
#include "game/home/PLHomePageScene.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/TimeStamps.h"
#include "game/support/GameFixture.h"
#include "platform/Services.h"

#include <string>

namespace homegarden {

namespace {

platform::SettingsStore& settings() {
    return platform::services().settings();
}

}  // namespace

void markHomePageSeen() {
    settings().setBool(pl::keys::kHomePageUsed, true);
    settings().setBool(pl::keys::kFirstMoneyGiven, true);
}

pl::PLHomePageScene& runHomePage(support::GameFixture& game) {
    auto home = pl::PLHomePageScene::createScene();
    // The reference is taken before the move, since `home` may no longer be used after it.
    pl::PLHomePageScene& observer = *home;
    game.engine().runScene(std::move(home));
    return observer;
}

void putCatVisiting(int pid, std::int32_t start, int stay, int posid) {
    const std::string pidText = std::to_string(pid);
    settings().setBool(pl::keys::catIsHere("1", pidText), true);
    pl::writeTimeStamp(pl::keys::catStartTime("1", pidText), start);
    settings().setInt(pl::keys::catStayTime("1", pidText), stay);
    // The place stores its holder's pid as text: pid 5 at place 3 makes holder 3 read "5". A
    // former holder is overwritten here, but its own visiting flag stays true.
    settings().setString(pl::keys::positionHolder(std::to_string(posid)), pidText);
}

void setLastArrivalPass(std::int32_t stamp) {
    pl::writeTimeStamp(pl::keys::lastArrivalPass("1"), stamp);
}

std::vector<pl::PLCatShowItem*> catItems(pl::PLHomePageScene& home) {
    std::vector<pl::PLCatShowItem*> items;
    if (!home.catLevelView()) return items;
    for (const auto& child : home.catLevelView()->catLayer()->children()) {
        if (auto* item = dynamic_cast<pl::PLCatShowItem*>(child.get())) items.push_back(item);
    }
    return items;
}

std::vector<int> visitingPids() {
    std::vector<int> pids;
    for (const pl::InfoDict& pet : pl::petDictionaryArrayLevel1()) {
        if (settings().getBool(pl::keys::catIsHere("1", pet.stringValue("pid")))) {
            pids.push_back(pet.intValue("pid"));
        }
    }
    return pids;
}

}  // namespace homegarden
