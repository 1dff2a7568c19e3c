#pragma once

#include "engine/scene/Scene.h"
#include "game/catalogue/StoryData.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Label;
class Sprite;
}  // namespace engine

namespace pl {

class PLToast;

// The story house: cats tell one story at a time, a line per tap, with the speaking cat on the
// table. The story ends in a task (cooking a food or catching a cat); when the player comes
// back the good or the bad ending follows, judged by the food cooked for the story
// ("pl_story_cook"), and a cooking story pays coins. A finished story moves "pl_story_index"
// on, so that the next visit tells the next story.
class PLStoryHouseScene : public engine::Scene {
public:
    // The states of a visit.
    enum StoryState : int {
        kReading = 0,      // the story's lines, one per tap
        kWaitingTask = 1,  // the kitchen or the catch scene is on top
        kGoodEnding = 2,
        kBadEnding = 3,
        kFinished = 4,  // the next tap leaves
    };

    // The scene with its decor, its empty text box and its touch handling; null when it cannot
    // be built.
    static std::shared_ptr<PLStoryHouseScene> createScene();
    static std::shared_ptr<PLStoryHouseScene> create();

    PLStoryHouseScene();
    ~PLStoryHouseScene() override;

    // Takes the story of "pl_story_index" from the story file of the device language and
    // shows its first line; without a story to tell it shows "Waiting for more stories".
    void initStory();

    void onCloseBtnAction();
    // Shows the picture of speakerPid on the table (no avatar when the cat has no picture).
    // Spelt so on purpose: callers know it by this name, so it stays as it is.
    void updateAvator();
    // The text with "[ME]" replaced by the player's word and "[PN]" by the speaker's name.
    // Spelt so on purpose: callers know it by this name, so it stays as it is.
    std::string converString(std::string_view text) const;
    // Every occurrence of marker replaced; inserted text is never searched again.
    static std::string replaceString(std::string_view text, std::string_view marker,
                                     std::string_view replacement);
    // 1 when the food in "pl_story_cook" is one the story wants, else 0. Spelt so on purpose:
    // callers know it by this name, so it stays as it is.
    int checkRusltState() const;
    // Shows the next ending line, or ends the story.
    void changeMakingResultState();
    // Pays the reward and finishes, or clears the scene once finished.
    void changeEndingResult();

    void onEnter() override;

    int speakerPid() const { return speakerPid_; }
    int storyType() const { return storyType_; }
    bool indexAdvanced() const { return indexAdvanced_; }
    unsigned lineIndex() const { return lineIndex_; }
    int storyState() const { return storyState_; }
    const StoryData& story() const { return story_; }
    engine::Label* storyLabel() const { return storyLabel_; }
    // The little arrow in the text box's corner that bobs while a tap goes on with the story.
    engine::Sprite* tapCue() const { return tapCue_; }
    engine::Sprite* avatarSprite() const { return avatarSprite_; }

private:
    bool buildContent();
    void addTapCue();
    void showLine(const std::string& line);
    void onTapAction();
    void advanceReading();
    void startTask();
    void judgeTask();
    void payReward();
    void completeStory(int coins);
    void clearScene();
    // The toast shown, owned by the scene; null when it cannot be made.
    PLToast* showToast(std::string_view text, float duration);

    int speakerPid_ = 0;
    int storyType_ = 0;
    bool indexAdvanced_ = false;
    unsigned lineIndex_ = 0;
    StoryData story_;
    engine::Label* storyLabel_ = nullptr;  // owned by the tree
    int storyState_ = kReading;
    engine::Sprite* avatarSprite_ = nullptr;  // owned by the tree
    engine::Sprite* tapCue_ = nullptr;        // owned by the tree
    // The task's scene was pushed and has not yet been left; the push takes effect only at the
    // next frame, and taps before it must not judge a task that has not been done.
    bool taskPending_ = false;
};

}  // namespace pl
