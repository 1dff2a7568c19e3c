#pragma once

#include <string>
#include <string_view>

// Every key of the saved progress, built in one place per pattern. Patterns filled from an int
// and from its decimal text give the same key ("isCatchedTag%d" and "isCatchedTag%s"). The keys
// are spelt as saved progress already holds them, odd spellings included, and never change.
namespace pl::keys {

// A visiting cat, per level and pid.
std::string catIsHere(std::string_view level, std::string_view pid);     // "L%sC%s_IsHere"
std::string catStartTime(std::string_view level, std::string_view pid);  // "L%sC%s_StartTime"
std::string catStayTime(std::string_view level, std::string_view pid);   // "L%sC%s_StayTime"
std::string lastArrivalPass(std::string_view level);                     // "L%s_GiftStartUseTime"
std::string positionHolder(std::string_view posid);                      // "posid%s"
std::string catTriedThisVisit(int pid);                                  // "isCatchedTag%d"
std::string catCollected(std::string_view pid);                          // "catIsCollectTag%s"
std::string giftInSlot(int slot);                                        // "GiftShow%i"
std::string giftsOwned(int gid);                                         // "GiftHadNumber%d"

inline constexpr const char* kFirstGiftRefresh = "isFirstGiftRefreshTag";
inline constexpr const char* kFoodShown = "pl_foodShow";
inline constexpr const char* kStoryCook = "pl_story_cook";
inline constexpr const char* kStoryIndex = "pl_story_index";
inline constexpr const char* kCoins = "UserCoinHadCount";
inline constexpr const char* kFirstMoneyGiven = "isFirstGetMoneyTag";
inline constexpr const char* kHomePageUsed = "isFirstUseHomePageTag";
inline constexpr const char* kSawGiftGuide = "isSawGiftGuideTag";
inline constexpr const char* kSawPlayGuide = "isSawPlayGuideTag";
inline constexpr const char* kSawFoodGuide = "isSawFoodGuideTag";
inline constexpr const char* kCatchSceneUsed = "isFirstUseCatchSceneTag";
inline constexpr const char* kFirstCatchStarted = "isFirstCatchPetTag";
inline constexpr const char* kFirstGiftWon = "isFirstGetGiftTag";
inline constexpr const char* kGiftSceneUsed = "isFirstUseGiftTag";
inline constexpr const char* kCookingSceneUsed = "isFirstUseCookingSceneTag";
inline constexpr const char* kCatBookUsed = "isFirstUseCatBookTag";
// The language the player chose in the settings: "zh", "en", or none for the device's.
inline constexpr const char* kLanguageChoice = "pl_language";

}  // namespace pl::keys
