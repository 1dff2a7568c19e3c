#pragma once

#include "engine/scene/Scene.h"

#include <memory>

namespace engine {
class Label;
struct Touch;
}  // namespace engine

namespace pl {

class PLCatchBGSprite;
class PLCatchFailSprite;
class PLCatchPetSprite;
class PLCatchSuccessSprite;

// The catch mini-game: for 30 seconds of stage time every tap is a hit on the cat; when the
// clock reaches 0 the cat is caught if the hits reached its life total, and a result panel
// closes the scene. Opened with createScene(), then initWithPid(pid), then pushed.
class PLCatchScene : public engine::Scene {
public:
    enum State { kPlaying = 0, kWon = 1, kLost = 2 };

    // The general layout (close button, paw, clock, countdown, first-use guide); not yet bound
    // to a cat. Null when the scene cannot be made.
    static std::shared_ptr<PLCatchScene> createScene();

    // Binds the cat: background, target cat, life total, and starts taking touches. Called
    // once, before the scene is pushed.
    bool initWithPid(int pid);

    void onCloseBtnAction();
    // The countdown tick, once a second; dt is not used.
    void onUpdateCustom(float dt);
    // Flashes the cell of the 4 x 7 grid under the touch.
    void onTapEffect(const engine::Touch& touch);

    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    int pid() const { return pid_; }
    int state() const { return state_; }
    int hitCount() const { return hitCount_; }
    int lifeTotal() const { return lifeTotal_; }
    int secondsLeft() const { return secondsLeft_; }
    engine::Label* timeLabel() const { return timeLabel_; }
    PLCatchBGSprite* background() const { return background_; }
    PLCatchPetSprite* targetCat() const { return targetCat_; }
    PLCatchSuccessSprite* successPanel() const { return successPanel_; }
    PLCatchFailSprite* failPanel() const { return failPanel_; }

private:
    bool buildLayout();
    void addFirstUseGuide();
    void addCloseButton();
    void addPaw();
    void addClock();
    void addTimeLabel();
    int computeLifeTotal(int pid) const;
    void registerTouches();
    bool onTouchBegan(const engine::Touch& touch);
    void onTouchEnded(const engine::Touch& touch);
    void addHitParticles(const engine::Touch& touch);
    bool isInsideShownPanel(const engine::Touch& touch) const;
    void finishCatch();

    int pid_ = 0;
    int state_ = kPlaying;
    int hitCount_ = 0;
    int lifeTotal_ = 0;
    int secondsLeft_ = 30;
    // The tree owns every child; these only observe.
    engine::Label* timeLabel_ = nullptr;
    PLCatchBGSprite* background_ = nullptr;
    PLCatchPetSprite* targetCat_ = nullptr;
    PLCatchSuccessSprite* successPanel_ = nullptr;
    PLCatchFailSprite* failPanel_ = nullptr;
};

}  // namespace pl
