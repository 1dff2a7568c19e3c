#include "game/home/PLCatLevelView.h"

#include "engine/base/Log.h"
#include "game/catalogue/HomePositions.h"
#include "game/catalogue/InfoDict.h"
#include "game/catalogue/PetAttraction.h"
#include "game/catalogue/PetCatalogue.h"
#include "game/catalogue/WeightedDraw.h"
#include "game/home/PLCatShowItem.h"
#include "game/shell/GameRandom.h"
#include "game/shell/SettingsKeys.h"
#include "game/shell/TimeStamps.h"
#include "platform/Services.h"
#include "platform/SettingsBatch.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace pl {

namespace {

constexpr int kCatLayerZ = 10;
constexpr int kCatZBase = 20;
constexpr int kRemarkLayerZ = 11;
constexpr double kStayBase = 600;
constexpr double kStayDrawFloor = 0.4;

platform::SettingsStore& settings() {
    return platform::services().settings();
}

// Cutting off the fraction maps a draw in [0, 1) to 0 up to count - 1: with 5 entries, 0.99 gives
// 4.95 and so index 4. The count must not be zero, as there is then no valid index.
std::size_t drawIndex(std::size_t count) {
    return static_cast<std::size_t>(drawShortOfOne() * static_cast<double>(count));
}

bool listsPid(const std::vector<InfoDict>& records, const std::string& pidText) {
    return std::any_of(records.begin(), records.end(), [&](const InfoDict& record) {
        return record.stringValue("pid") == pidText;
    });
}

}  // namespace

std::shared_ptr<PLCatLevelView> PLCatLevelView::create() {
    return std::make_shared<PLCatLevelView>();
}

// A draw of 0.4 gives 600 + 240 = 840 seconds and 0.5 gives 900. Arrivals draw from 0.4 upwards,
// so 840 is their shortest stay.
int PLCatLevelView::stayTimeForDraw(double u) {
    return static_cast<int>(kStayBase + kStayBase * u);
}

// Each filled gift slot and any food out raises the target by one, whatever its number. With one
// gift, food and one cat present the result is kBaseCatCount + 2 - 1; a garden already over its
// target gives 0.
int PLCatLevelView::wantedCatCount(int gift1, int gift2, int food, int presentCount) {
    const int itemsOut = (gift1 > 0 ? 1 : 0) + (gift2 > 0 ? 1 : 0) + (food > 0 ? 1 : 0);
    return std::max(0, kBaseCatCount + itemsOut - presentCount);
}

bool PLCatLevelView::initLevelView(const std::string& level, engine::Rect rectangle) {
    level_ = level;
    setAnchorPoint({0.5f, 0});
    setContentSize(rectangle.size);
    setPosition({rectangle.midX(), rectangle.minY()});

    catLayer_ = addLayer(kCatLayerZ);
    remarkLayer_ = addLayer(kRemarkLayerZ);

    runPasses();
    schedule([this](float dt) { onUpdateUIAction(dt); }, kTimerKey, kPassInterval);
    return true;
}

// A sprite without a picture over the whole view, in its coordinates.
engine::Sprite* PLCatLevelView::addLayer(int z) {
    const engine::Size size = contentSize();
    auto layer = engine::Sprite::create();
    layer->setAnchorPoint({0.5f, 0.5f});
    layer->setContentSize(size);
    layer->setPosition({size.width / 2, size.height / 2});
    engine::Sprite* observer = layer.get();
    addChild(std::move(layer), z);
    return observer;
}

void PLCatLevelView::onEnter() {
    engine::Sprite::onEnter();
    catchOpened_ = false;
}

void PLCatLevelView::onUpdateUIAction(float) {
    // The old drawing lives until the new one is made, so that the pictures of cats that stay
    // are not decoded again every minute.
    const std::vector<std::shared_ptr<engine::Node>> previousDrawing = catLayer_->children();
    catLayer_->removeAllChildren();
    remarkLayer_->removeAllChildren();
    runPasses();
}

// Departures come first: they free places and lower the number of cats present, and the arrivals
// depend on both. The batch object lives until the end, so the writes of both steps fall within
// it.
void PLCatLevelView::runPasses() {
    const platform::SettingsBatch pass(settings());
    catDataUpdateWithLevel();
    catAddUpdateWithLevel();
}

void PLCatLevelView::catDataUpdateWithLevel() {
    const std::int32_t now = nowTimeStamp();
    for (const InfoDict& pet : petDictionaryArrayLevel1()) {
        const std::string& pid = pet.stringValue("pid");
        if (!settings().getBool(keys::catIsHere(level_, pid))) continue;
        const auto start = readTimeStamp(keys::catStartTime(level_, pid));
        // Without a readable start time the stay cannot be measured, so the cat is left where it
        // is.
        if (!start) continue;

        // A clock set back gives a small or negative time here: the cat then simply stays.
        const std::int32_t elapsed = secondsBetween(*start, now);
        engine::log("currentTimeStamp->" + std::to_string(elapsed));
        // A cat leaves only once its stay is exceeded: with a stay of 840 it is still here at 840
        // seconds and goes at 841.
        if (elapsed <= settings().getInt(keys::catStayTime(level_, pid))) continue;

        settings().setBool(keys::catIsHere(level_, pid), false);
        settings().setBool(keys::catTriedThisVisit(pet.intValue("pid")), false);
        // The place is not stored with the cat, so all places of the level are searched for the
        // one that names it as holder.
        for (const InfoDict& place : positionArrayWithLevel(level_)) {
            const std::string holderKey = keys::positionHolder(place.stringValue("posid"));
            if (settings().getString(holderKey) == pid) settings().remove(holderKey);
        }
    }
}

void PLCatLevelView::catAddUpdateWithLevel() {
    std::vector<InfoDict> present;
    for (InfoDict& pet : petDictionaryArrayLevel1()) {
        if (settings().getBool(keys::catIsHere(level_, pet.stringValue("pid")))) {
            present.push_back(std::move(pet));
        }
    }
    const int gift1 = settings().getInt(keys::giftInSlot(1));
    const int gift2 = settings().getInt(keys::giftInSlot(2));
    const int food = settings().getInt(keys::kFoodShown);

    if (arrivalIsDue(gift1, gift2, food)) {
        bringArrivals(present, gift1, gift2, food);
    }
    for (const InfoDict& record : present) placeCat(record);
}

// Tells whether new cats may come now, and restarts the wait when it says yes. A level with no
// saved time is due at once.
bool PLCatLevelView::arrivalIsDue(int gift1, int gift2, int food) {
    const std::string lastPassKey = keys::lastArrivalPass(level_);
    const std::int32_t now = nowTimeStamp();
    const auto lastPass = readTimeStamp(lastPassKey);
    if (!lastPass) {
        writeTimeStamp(lastPassKey, now);
        return true;
    }
    const std::int32_t elapsed = secondsBetween(*lastPass, now);
    engine::log("GiftStartUseTime_durtime->" + std::to_string(elapsed));
    int wait = kArrivalWait;
    // The first time something is set out the player need not wait long to see its effect.
    if (!settings().getBool(keys::kFirstGiftRefresh) && (gift1 >= 1 || gift2 >= 1 || food >= 1)) {
        settings().setBool(keys::kFirstGiftRefresh, true);
        wait = kFirstArrivalWait;
    }
    // A pass that comes too early leaves the saved time alone, so the wait goes on growing from
    // pass to pass instead of starting over.
    if (elapsed < wait) return false;
    writeTimeStamp(lastPassKey, now);
    return true;
}

// Draws new cats from the rows that match the items set out, saves their visits and appends them
// to the cats present, so that the caller draws old and new alike.
void PLCatLevelView::bringArrivals(std::vector<InfoDict>& present, int gift1, int gift2, int food) {
    const int count = static_cast<int>(present.size());
    std::vector<InfoDict> candidates;
    for (InfoDict& row : petArrayGetWithGifLevel1(gift1, gift2, food)) {
        if (!listsPid(present, row.stringValue("pid"))) candidates.push_back(std::move(row));
        // Each candidate row is a chance for the cats to eat the food set out.
        if (food > 0 && drawShortOfOne() > kFoodKeepChance) {
            // Only the saved value goes; the local food keeps its number, so this round of
            // arrivals still counts the food that drew it.
            settings().remove(keys::kFoodShown);
        }
    }

    const int wanted = wantedCatCount(gift1, gift2, food, count);
    // The wanted number is an upper limit: an attempt that fails its chance or finds no candidate
    // is used up and not repeated.
    for (int attempt = 0; attempt < wanted; ++attempt) {
        if (drawShortOfOne() >= kArrivalChance) continue;
        const auto chosen = drawArrivalIndex(candidates, drawShortOfOne());
        if (!chosen) continue;
        const int pid = candidates[*chosen].intValue("pid");
        // The pid is read before this, since erasing shifts the rows behind it. The row is gone
        // for the remaining attempts and cannot be drawn again.
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(*chosen));

        InfoDict record = petDicDataWithPid(pid);
        const std::string& pidText = record.stringValue("pid");
        // The start, the stay and the flag belong together: the departure step looks at a cat only
        // if the flag is set, and then needs both numbers to end the visit.
        writeTimeStamp(keys::catStartTime(level_, pidText), nowTimeStamp());
        settings().setInt(keys::catStayTime(level_, pidText),
                          stayTimeForDraw(uniform(kStayDrawFloor, kDrawCeiling)));
        settings().setBool(keys::catIsHere(level_, pidText), true);
        present.push_back(std::move(record));
    }
}

// The cat counts as collected before a place is looked for, so it enters the collection even on a
// level without places.
void PLCatLevelView::placeCat(const InfoDict& record) {
    const std::string& pid = record.stringValue("pid");
    settings().setBool(keys::catCollected(pid), true);
    const std::optional<InfoDict> place = placeFor(pid);
    if (!place) {
        engine::log("level " + level_ + " has no garden places; cat " + pid + " is not drawn");
        return;
    }
    settings().setString(keys::positionHolder(place->stringValue("posid")), pid);
    drawCatAt(record, *place);
}

// Goes through the places once, returning the one this cat holds or striking out those held by
// others, then draws from what is left. With 5 places and 2 held by others, a draw of 0.7 gives
// 2.1 and so the third free one.
std::optional<InfoDict> PLCatLevelView::placeFor(const std::string& pid) const {
    const std::vector<InfoDict> all = positionArrayWithLevel(level_);
    std::vector<InfoDict> free = positionArrayWithLevel(level_);
    for (const InfoDict& place : all) {
        const std::string holder =
            settings().getString(keys::positionHolder(place.stringValue("posid")));
        if (holder.empty()) continue;
        // A visiting cat keeps the place it was given when it came.
        if (holder == pid) return place;
        const auto taken = std::find_if(free.begin(), free.end(), [&](const InfoDict& row) {
            return row.stringValue("posid") == place.stringValue("posid");
        });
        if (taken != free.end()) free.erase(taken);
    }
    // Must come before the draw, which needs a pool that is not empty.
    if (all.empty()) return std::nullopt;
    // With every place taken the newcomer shares one.
    const std::vector<InfoDict>& pool = free.empty() ? all : free;
    return pool[drawIndex(pool.size())];
}

void PLCatLevelView::relabel() {
    if (!catLayer_) return;
    for (const auto& child : catLayer_->children()) {
        if (auto* cat = dynamic_cast<PLCatShowItem*>(child.get())) cat->relabel();
    }
}

void PLCatLevelView::drawCatAt(const InfoDict& record, const InfoDict& place) {
    auto item = PLCatShowItem::create();
    if (!item->initWithDictionary(record, contentSize().height, place.floatValue("distance"))) {
        return;
    }
    const float scale = contentSize().width / kPositionFrameWidth;
    const float itemHeight = item->contentSize().height;
    item->setPosition(
        {place.floatValue("x") * scale, place.floatValue("y") * scale + itemHeight / 2});
    const int pid = record.intValue("pid");
    PLCatShowItem& drawn = *item;
    catLayer_->addChild(std::move(item), pid + kCatZBase, pid);
    drawn.liftRemarkInto(*remarkLayer_);
}

}  // namespace pl
