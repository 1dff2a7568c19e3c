#include "game/shell/SaveNotice.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/shell/PLToast.h"
#include "game/shell/TextTable.h"
#include "platform/Services.h"

namespace pl {

namespace {

constexpr int kFontSize = 10;
constexpr float kSeconds = 3.0f;

}  // namespace

void SaveNotice::watch(engine::Scene& firstScene) {
    platform::SaveStatus& status = platform::services().saveStatus();
    status.setListener([](bool kept) {
        if (!engine::Director::exists()) return;
        if (engine::Scene* scene = engine::Director::get().runningScene()) show(*scene, kept);
    });
    // Uses the given scene, since it may not be the running one yet.
    if (!status.kept()) show(firstScene, false);
}

void SaveNotice::stop() {
    // Skipped when the services no longer exist; otherwise an empty function replaces the
    // listener.
    if (platform::Services::exists()) platform::services().saveStatus().setListener({});
}

void SaveNotice::show(engine::Scene& scene, bool kept) {
    PLToast::show(scene, textForKey(kept ? kSavedAgainText : kNotSavedText), kFontSize, kSeconds);
}

}  // namespace pl
