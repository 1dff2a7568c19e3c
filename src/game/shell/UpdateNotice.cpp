#include "game/shell/UpdateNotice.h"

#include "engine/nodes/Label.h"
#include "engine/scene/Scene.h"
#include "game/shell/PLToast.h"
#include "game/shell/TextTable.h"
#include "game/shell/VisibleArea.h"
#include "platform/Services.h"

namespace pl {

namespace {

constexpr int kFontSize = 10;
constexpr float kSeconds = 3.0f;
constexpr const char* kTimerKey = "newVersionNotice";

}  // namespace

void UpdateNotice::watch(const std::shared_ptr<engine::Scene>& home) {
    platform::NewVersion& version = platform::services().newVersion();
    const std::weak_ptr<engine::Scene> garden = home;
    version.setListener([garden] { showOn(garden); });
    if (version.waiting()) showOn(garden);
}

void UpdateNotice::stop() {
    if (platform::Services::exists()) platform::services().newVersion().setListener({});
}

// A timer of the home page runs only while the home page is shown, uncovered: the toast comes
// at its first frame then.
void UpdateNotice::showOn(const std::weak_ptr<engine::Scene>& home) {
    const std::shared_ptr<engine::Scene> scene = home.lock();
    if (!scene) return;
    engine::Scene* const garden = scene.get();
    garden->scheduleOnce(
        [garden](float) {
            PLToast* toast = PLToast::show(*garden, textForKey(kText), kFontSize, kSeconds);
            if (!toast) return;
            // Longer than a narrow phone's garden is wide: it wraps inside it.
            toast->textLabel()->setMaxLineWidth(VisibleArea::current().w - 2 * kFontSize);
            toast->setBackgound();
        },
        kTimerKey, 0);
}

}  // namespace pl
