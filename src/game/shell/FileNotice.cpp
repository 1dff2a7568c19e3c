#include "game/shell/FileNotice.h"

#include "engine/nodes/Label.h"
#include "game/shell/LabelFitting.h"
#include "game/shell/PLToast.h"
#include "game/shell/TextTable.h"
#include "game/shell/VisibleArea.h"

namespace pl {
namespace {

constexpr int kFontSize = 9;
// Long enough to read a folder's name.
constexpr float kSeconds = 3.5f;
constexpr const char* kFailedText = "fileNotKeptText";
// A long path is set smaller, down to this, to stay on the screen.
constexpr float kSmallestFontSize = 6;
constexpr float kSideRoom = 8;

// The place's line may be wider than the screen: the text is set smaller to fit.
void showFitted(engine::Node& scene, const std::string& text) {
    PLToast* toast = PLToast::show(scene, text, kFontSize, kSeconds);
    if (!toast || !toast->textLabel()) return;
    fitLabelToWidth(*toast->textLabel(), kFontSize, kSmallestFontSize,
                    VisibleArea::current().w - 2 * kSideRoom);
    toast->setBackgound();
}

}  // namespace

void tellFileHanded(engine::Node& scene, const platform::PlayerFiles::Handed& handed,
                    std::string_view keptTextKey) {
    using Outcome = platform::PlayerFiles::Outcome;
    switch (handed.outcome) {
        case Outcome::Kept:
            showFitted(scene, textForKey(keptTextKey) + "\n" + handed.where);
            return;
        case Outcome::Failed:
            tellAboutFile(scene, kFailedText);
            return;
        case Outcome::Shared:
        case Outcome::Cancelled:
            return;
    }
}

void tellAboutFile(engine::Node& scene, std::string_view textKey) {
    PLToast::show(scene, textForKey(textKey), kFontSize, kSeconds);
}

}  // namespace pl
