/*
 * A random but repeatable player drives the real game without a window. run() boots the game, then
 * for each step plays one action drawn from the seeded generator, and afterwards checks the game's
 * rules and the sound setting, stopping at the first breach. The random choices come from random_,
 * so adding, dropping or reordering a draw changes the rest of a session for a given seed. A
 * restart replaces the game and app objects, while the data folder, clock, figures and generator
 * carry on.
 */
#include "monkey/MonkeySession.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/app/AppDelegate.h"
#include "game/shell/TimeStamps.h"
#include "game/support/GameFixture.h"
#include "platform/Services.h"

#include "monkey/TouchTargets.h"
#include <algorithm>
#include <sstream>
#include <vector>

namespace monkey {

namespace {

constexpr int kFingers = 10;
constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;
constexpr std::int64_t kYear = 365 * kDay;

std::string describe(engine::Vec2 point) {
    std::ostringstream out;
    out << "(" << point.x << ", " << point.y << ")";
    return out.str();
}

}  // namespace

// The seed and language are read from options_, not from the parameter, which has been moved from
// by then.
MonkeySession::MonkeySession(Options options)
    : options_(std::move(options)), random_(options_.seed), language_(options_.language) {
    if (options_.assetRoot.empty()) {
        options_.assetRoot = support::HeadlessEngine::defaultAssetRoot();
    }
}

MonkeySession::~MonkeySession() {
    shutDown();
}

// Starts the game on the shared data folder, so a relaunch finds the settings saved earlier. The
// fixture is created before the app object that runs on it.
void MonkeySession::boot() {
    support::GameFixture::Options game;
    game.language = language_;
    // Each launch gets its own seed: session seed 7 gives 7000 at first and 7002 after the second
    // restart.
    game.seed = options_.seed * 1000 + static_cast<std::uint64_t>(figures_.restarts);
    game.clockEpoch = options_.clockEpoch;
    game.assetRoot = options_.assetRoot;
    game.dataDir = dataDir_.path();
    game_ = std::make_unique<support::GameFixture>(game);
    app_ = std::make_unique<pl::AppDelegate>(nullptr);
    app_->initGLContextAttrs();
    app_->applicationDidFinishLaunching();
    game_->step();
}

// Does nothing if no game is running, so the destructor may call it in any state. The clock is
// read while the game still exists, and the app goes before the fixture it runs on.
void MonkeySession::shutDown() {
    if (!game_) return;
    // The clock goes on while the app is closed: the next launch starts where this one ended.
    options_.clockEpoch = game_->services().clock().now();
    app_.reset();
    game_.reset();
}

// Returns the first failure, or nothing if the steps all pass. Step 0 marks a breach found right
// after launch, before any action.
std::optional<MonkeySession::Failure> MonkeySession::run() {
    boot();
    if (std::string broken = rules_.check(game_->director(), game_->settings(), pl::nowTimeStamp());
        !broken.empty()) {
        return Failure{0, "after the first launch: " + broken};
    }
    // The counter is a member because trace() prints it and compares it with traceFrom.
    for (step_ = 1; step_ <= options_.steps; ++step_) {
        if (options_.onStep) options_.onStep(step_);
        const std::int64_t before = game_->services().clock().now();
        playStep(step_);
        // The services are fetched anew, since a restart during the step replaces the game. Its
        // closed time counts as simulated time, while a backward jump counts as zero.
        const std::int64_t after = game_->services().clock().now();
        figures_.simulatedSeconds += std::max<std::int64_t>(0, after - before);
        countStep();
        std::string broken = rules_.check(game_->director(), game_->settings(), pl::nowTimeStamp());
        if (broken.empty()) broken = checkSound();
        if (!broken.empty()) return Failure{step_, broken};
    }
    return std::nullopt;
}

// Compares the stored choice with what the services do, and returns an empty text if they agree.
std::string MonkeySession::checkSound() const {
    const bool chosen = game_->settings().getBool(platform::Services::kSoundMutedKey);
    if (game_->services().isSoundMuted() == chosen) return "";
    return chosen ? "the sound plays although the player turned it off"
                  : "the sound is off although the player turned it on";
}

void MonkeySession::countStep() {
    ++figures_.steps;
    const auto& stack = game_->director().sceneStack();
    if (!stack.empty()) ++figures_.scenesShown[stack.back()->typeName()];
    figures_.deepestStack = std::max(figures_.deepestStack, static_cast<int>(stack.size()));
}

// Draws 0 to 99 and walks down the thresholds, so each action's share is the gap to the threshold
// before it: 36 in 100 for a tap, 8 for a double tap, down to 2 for the closing burst. Moving one
// threshold changes the shares on both sides.
void MonkeySession::playStep(int step) {
    // The planned jump takes the place of this step's action and draws no random number.
    if (step == options_.yearBackAt) {
        trace("the clock goes back a year");
        jumpClock(-kYear);
        return;
    }
    const int action = roll(100);
    if (action < 36) return tap();
    if (action < 44) return doubleTap();
    if (action < 51) return drag();
    if (action < 56) return manyFingers();
    // The keys take the last two values of the close buttons' share, so that every other
    // action draws the same numbers as before they were learnt.
    if (action < 61) return pressClose();
    if (action < 62) return pressBack();
    if (action < 63) return pressMute();
    if (action < 77) return waitFor(uniform(0.1, 3));
    if (action < 82) return waitFor(uniform(25, 75));
    if (action < 91) return jumpClock(forwardJump());
    if (action < 93) return jumpClock(backwardJump());
    if (action < 97) return visitBackground();
    if (action < 98) return restart();
    // A burst of quick taps at one place, with no frame between them.
    const engine::Vec2 point = aimedPoint();
    trace("burst at " + describe(point));
    for (int i = 0; i < 4; ++i) game_->engine().tap(point, i % kFingers);
    game_->step();
    figures_.touches += 4;
}

void MonkeySession::tap() {
    const engine::Vec2 point = aimedPoint();
    trace("tap " + describe(point));
    game_->tap(point.x, point.y);
    ++figures_.touches;
}

void MonkeySession::doubleTap() {
    const engine::Vec2 point = aimedPoint();
    const bool frameBetween = roll(2) == 0;
    trace(std::string("double tap ") + describe(point) + (frameBetween ? " a frame apart" : ""));
    game_->engine().tap(point);
    if (frameBetween) game_->step();
    game_->engine().tap(point);
    game_->step();
    figures_.touches += 2;
}

void MonkeySession::drag() {
    const engine::Vec2 from = aimedPoint();
    // The finger goes to another target half of the time, otherwise to any visible point.
    const engine::Vec2 to = roll(2) == 0 ? aimedPoint() : anyVisiblePoint();
    const int moves = 1 + roll(8);
    trace("drag " + describe(from) + " to " + describe(to));
    game_->engine().touchDown(0, from);
    game_->step();
    for (int i = 1; i <= moves; ++i) {
        // Ends at exactly 1, so the last move lands on the point where the finger lifts. With four
        // moves t is 0.25, 0.5, 0.75 and 1.
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        game_->engine().touchMove(0, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
        game_->step();
    }
    game_->engine().touchUp(0, to);
    game_->step();
    ++figures_.touches;
}

void MonkeySession::manyFingers() {
    const int fingers = 2 + roll(4);
    std::vector<int> ids;
    std::vector<engine::Vec2> points;
    for (int i = 0; i < fingers; ++i) {
        // Ids are drawn independently and may repeat, so the same finger can go down twice without
        // lifting.
        ids.push_back(roll(kFingers));
        points.push_back(aimedPoint());
    }
    trace(std::to_string(fingers) + " fingers, first at " + describe(points.front()));
    for (int i = 0; i < fingers; ++i) {
        game_->engine().touchDown(ids[i], points[i]);
        if (roll(2) == 0) game_->step();
    }
    for (int i = 0; i < fingers; ++i) {
        points[i] = roll(2) == 0 ? points[i] : anyVisiblePoint();
        game_->engine().touchMove(ids[i], points[i]);
    }
    game_->step();
    // Fingers lift in a different order than they went down. The points are not shuffled along, so
    // an id can end where another finger moved to.
    std::shuffle(ids.begin(), ids.end(), random_);
    for (int i = 0; i < fingers; ++i) {
        if (roll(10) == 0) {
            game_->engine().touchCancel(ids[i], points[i]);
        } else {
            game_->engine().touchUp(ids[i], points[i]);
        }
        if (roll(2) == 0) game_->step();
    }
    game_->step();
    figures_.touches += fingers;
}

void MonkeySession::pressClose() {
    const engine::Director& director = game_->director();
    const TouchTargets targets(*director.runningScene(),
                               {director.visibleOrigin(), director.visibleSize()});
    // These pointers refer into targets, which must stay alive until the box has been read.
    std::vector<const TouchTargets::Target*> closers;
    for (const auto& target : targets.all()) {
        if (target.closes) closers.push_back(&target);
    }
    // With nothing to close, the step becomes an ordinary tap, which draws its own numbers.
    if (closers.empty()) return tap();
    const auto& box =
        closers[static_cast<std::size_t>(roll(static_cast<int>(closers.size())))]->box;
    const engine::Vec2 point{box.midX(), box.midY()};
    trace("close " + describe(point));
    game_->tap(point.x, point.y);
    ++figures_.touches;
}

void MonkeySession::pressBack() {
    trace("Back key");
    game_->director().backPressed();
    game_->step();
}

void MonkeySession::pressMute() {
    platform::Services& services = game_->services();
    trace(services.isSoundMuted() ? "M key: sound on" : "M key: sound off");
    services.setSoundMuted(!services.isSoundMuted());
    game_->step();
}

void MonkeySession::waitFor(double seconds) {
    trace("wait " + std::to_string(seconds) + " s");
    game_->advance(seconds);
}

void MonkeySession::jumpClock(std::int64_t seconds) {
    trace("clock " + std::to_string(seconds) + " s");
    if (seconds < 0) ++figures_.clockBacks;
    game_->moveClock(seconds);
    game_->step(2);
}

// The clock moves between the two lifecycle calls, so on its return the app finds the time already
// passed. Half of the visits take no time.
void MonkeySession::visitBackground() {
    const std::int64_t away = roll(2) == 0 ? 0 : forwardJump();
    trace("background for " + std::to_string(away) + " s");
    app_->applicationDidEnterBackground();
    game_->moveClock(away);
    app_->applicationWillEnterForeground();
    game_->step(2);
}

void MonkeySession::restart() {
    const std::int64_t closed = roll(3) == 0 ? 0 : forwardJump();
    if (roll(5) == 0) language_ = language_ == "zh" ? "en" : "zh";
    trace("restart in " + language_ + " after " + std::to_string(closed) + " s");
    shutDown();
    // This has to follow shutDown(), which overwrites clockEpoch with the game's last time. A game
    // closed at 1000 for 600 seconds boots at 1600.
    options_.clockEpoch += closed;
    ++figures_.restarts;
    boot();
}

// Picks any visible point 15 times in 100, and otherwise a random point within a weighted target.
// With one target that takes touches and two plain pictures the weights are 3, 1 and 1, giving 60,
// 20 and 20 percent.
engine::Vec2 MonkeySession::aimedPoint() {
    if (roll(100) < 15) return anyVisiblePoint();
    const engine::Director& director = game_->director();
    const TouchTargets targets(*director.runningScene(),
                               {director.visibleOrigin(), director.visibleSize()});
    // What takes touches draws three times as many fingers as a picture alone.
    std::vector<double> weights;
    for (const auto& target : targets.all()) weights.push_back(target.takesTouches ? 3 : 1);
    // Without targets there is no box to index, so the choice falls back to the whole visible
    // area.
    if (weights.empty()) return anyVisiblePoint();
    std::discrete_distribution<std::size_t> choose(weights.begin(), weights.end());
    const engine::Rect& box = targets.all()[choose(random_)].box;
    // Braces evaluate from left to right, so x is drawn before y and a seed gives the same point.
    return {static_cast<float>(uniform(box.minX(), box.maxX())),
            static_cast<float>(uniform(box.minY(), box.maxY()))};
}

engine::Vec2 MonkeySession::anyVisiblePoint() {
    const engine::Director& director = game_->director();
    const engine::Vec2 origin = director.visibleOrigin();
    const engine::Size size = director.visibleSize();
    return {static_cast<float>(uniform(origin.x, origin.x + size.width)),
            static_cast<float>(uniform(origin.y, origin.y + size.height))};
}

double MonkeySession::uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
}

// Gives 0 to below - 1. The argument must be positive: zero would divide by zero, and a negative
// one would become a huge unsigned number.
int MonkeySession::roll(int below) {
    return static_cast<int>(random_() % static_cast<std::uint64_t>(below));
}

// Six in ten jumps last 60 to 3659 seconds, three in ten from one hour to just under 25 hours, and
// the rest from one day to just under eight.
std::int64_t MonkeySession::forwardJump() {
    const int kind = roll(10);
    if (kind < 6) return kMinute + roll(static_cast<int>(kHour));
    if (kind < 9) return kHour + roll(static_cast<int>(kDay));
    return kDay + roll(static_cast<int>(7 * kDay));
}

// One jump in five goes back 365 days; the others go back 60 to 86459 seconds. The result is
// always negative, which jumpClock() relies on to count it.
std::int64_t MonkeySession::backwardJump() {
    if (roll(5) == 0) return -kYear;
    return -(kMinute + roll(static_cast<int>(kDay)));
}

// Needs a callback and a positive traceFrom, and stays silent before that step, so a long session
// can print just its end.
void MonkeySession::trace(const std::string& what) {
    if (options_.onTrace && options_.traceFrom > 0 && step_ >= options_.traceFrom) {
        options_.onTrace("step " + std::to_string(step_) + ": " + what + "\n");
    }
}

}  // namespace monkey
