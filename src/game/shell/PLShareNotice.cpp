#include "game/shell/PLShareNotice.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/shell/PLToast.h"
#include "game/shell/TextTable.h"
#include "platform/Services.h"

namespace pl {

void PLShareNotice::listen() {
    platform::services().shareResults().setListener(&PLShareNotice::show);
}

std::string PLShareNotice::textKey(platform::ShareOutcome outcome) {
    switch (outcome) {
        case platform::ShareOutcome::Shared:
            return "shareSentText";
        case platform::ShareOutcome::Copied:
            return "shareCopiedText";
        case platform::ShareOutcome::Failed:
            return "shareFailedText";
        case platform::ShareOutcome::Cancelled:
            return {};
    }
    // Reached by a value outside the four outcomes, which is then treated like a cancelled share:
    // no message.
    return {};
}

void PLShareNotice::show(platform::ShareOutcome outcome) {
    const std::string key = textKey(outcome);
    if (key.empty() || !engine::Director::exists()) return;
    engine::Scene* scene = engine::Director::get().runningScene();
    if (!scene) return;
    PLToast::show(*scene, textForKey(key), kFontSize, kSeconds);
}

}  // namespace pl
