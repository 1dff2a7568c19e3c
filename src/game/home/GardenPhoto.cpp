#include "game/home/GardenPhoto.h"

#include "engine/base/Log.h"
#include "engine/nodes/LayerColor.h"
#include "engine/resource/PngEncoder.h"
#include "engine/time/FadeOut.h"
#include "engine/time/RemoveSelf.h"
#include "engine/time/Sequence.h"
#include "game/home/PLHomePageScene.h"
#include "game/shell/FileNotice.h"
#include "game/shell/GameStyle.h"
#include "game/shell/TimeStamps.h"
#include "game/shell/VisibleArea.h"
#include "platform/Services.h"

namespace pl {
namespace {

constexpr const char* kSavedText = "photoSavedText";
constexpr float kFlashSeconds = 0.35f;

// The flash of the shutter: white over the whole screen, fading out at once.
void flash(engine::Node& scene) {
    const VisibleArea area = VisibleArea::current();
    auto white = engine::LayerColor::create({255, 255, 255, 230}, area.w, area.h);
    white->setPosition({area.ox, area.oy});
    white->runAction(engine::Sequence::create(
        {engine::FadeOut::create(kFlashSeconds), engine::RemoveSelf::create()}));
    scene.addChild(std::move(white), kToastZ - 1);
}

}  // namespace

std::string GardenPhoto::fileName(std::int64_t epochSeconds) {
    return "Purrloft2-garden-" + calendarDay(epochSeconds) + ".png";
}

std::string GardenPhoto::caption(std::int64_t epochSeconds) {
    return "Purrloft2 \u00b7 " + calendarDay(epochSeconds);
}

void GardenPhoto::take(PLHomePageScene& home) {
    platform::Services& services = platform::services();
    const std::int64_t now = services.clock().now();
    const std::optional<engine::Image> photo = home.photographGarden(caption(now));
    services.sound().playEffect(kShutterSound);
    flash(home);
    std::string error;
    std::string png = photo ? engine::encodePng(*photo, error) : std::string();
    platform::PlayerFiles* files = services.playerFiles();
    if (png.empty() || !files) {
        engine::log("GardenPhoto: no photo to keep" + (error.empty() ? "" : ": " + error));
        tellFileHanded(home, {}, kSavedText);
        return;
    }
    const std::weak_ptr<engine::Node> shown = home.weak_from_this();
    files->offer(platform::PlayerFiles::Kind::Photo, fileName(now), std::move(png),
                 [shown](const platform::PlayerFiles::Handed& handed) {
                     if (const auto screen = shown.lock())
                         tellFileHanded(*screen, handed, kSavedText);
                 });
}

}  // namespace pl
