#include "game/shell/CatLife.h"

#include "engine/base/Random.h"
#include "engine/nodes/Sprite.h"
#include "engine/resource/SpriteFrame.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/time/CallFunc.h"
#include "engine/time/DelayTime.h"
#include "engine/time/Sequence.h"

#include <memory>
#include <string>
#include <vector>

namespace pl {

namespace {

constexpr const char* kTimerKey = "catLife";
// Beside the cats' idle sheets rather than their pictures: a first visit in the browser shows
// the cats before their life sheets arrive.
constexpr const char* kLifeFolder = "catlife/";
constexpr double kBlinkShare = 0.7;
constexpr float kTailStepSeconds = 0.08f;
constexpr float kTailHeldSeconds = 0.14f;

using Frame = std::shared_ptr<const engine::SpriteFrame>;

// What a living cat keeps between its moments. The cat's own timer holds it, and goes with
// the cat.
struct Life {
    engine::Sprite& cat;
    engine::Size size;
    engine::Random random;
    Frame still;
    Frame blink;
    Frame tailHalf;
    Frame tailWhole;
};

std::shared_ptr<engine::Action> show(const std::shared_ptr<Life>& life, Frame frame) {
    return engine::CallFunc::create([life, frame = std::move(frame)] {
        life->cat.setSpriteFrame(frame);
        life->cat.setContentSize(life->size);
    });
}

std::shared_ptr<engine::Action> moment(const std::shared_ptr<Life>& life) {
    if (life->random.next() < kBlinkShare) {
        return engine::Sequence::create({show(life, life->blink),
                                         engine::DelayTime::create(CatLife::kBlinkSeconds),
                                         show(life, life->still)});
    }
    return engine::Sequence::create(
        {show(life, life->tailHalf), engine::DelayTime::create(kTailStepSeconds),
         show(life, life->tailWhole), engine::DelayTime::create(kTailHeldSeconds),
         show(life, life->tailHalf), engine::DelayTime::create(kTailStepSeconds),
         show(life, life->still)});
}

void waitForNextMoment(const std::shared_ptr<Life>& life) {
    const float wait = CatLife::kShortestWait + (CatLife::kLongestWait - CatLife::kShortestWait) *
                                                    static_cast<float>(life->random.next());
    life->cat.scheduleOnce(
        [life](float) {
            life->cat.runAction(moment(life));
            waitForNextMoment(life);
        },
        kTimerKey, wait);
}

}  // namespace

bool CatLife::start(engine::Sprite& cat, std::string_view picture, engine::Size size,
                    std::uint64_t seed) {
    const std::string path(picture);
    const auto dot = path.rfind(".png");
    const auto slash = path.rfind('/');
    if (dot == std::string::npos || slash == std::string::npos || dot < slash) return false;
    const std::string name = path.substr(slash + 1, dot - slash - 1);
    auto& frames = engine::Director::get().spriteFrameCache();
    if (!frames.addSpriteFramesWithFile(std::string(kLifeFolder) + name + "_life.plist"))
        return false;

    auto life = std::make_shared<Life>(
        Life{cat, size, engine::Random(seed), engine::Sprite::pictureFrame(path),
             frames.spriteFrame(name + "_blink.png"), frames.spriteFrame(name + "_tail1.png"),
             frames.spriteFrame(name + "_tail2.png")});
    if (!life->still || !life->blink || !life->tailHalf || !life->tailWhole) return false;
    waitForNextMoment(life);
    return true;
}

}  // namespace pl
