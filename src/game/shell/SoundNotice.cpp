#include "game/shell/SoundNotice.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/shell/PLToast.h"
#include "game/shell/TextTable.h"
#include "platform/Services.h"

namespace pl {

void SoundNotice::listen() {
    platform::services().sound().setMuteListener([](bool muted) {
        if (!engine::Director::exists()) return;
        engine::Scene* scene = engine::Director::get().runningScene();
        if (!scene) return;
        PLToast::show(*scene, textForKey(muted ? kSoundOffText : kSoundOnText), kFontSize,
                      kSeconds);
    });
}

}  // namespace pl
