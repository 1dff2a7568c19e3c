/*
 * Boots a headless engine for a test, puts scenes on its stack and reads back what the game
 * recorded. boot has to come first, because the other methods go through game_ and area_, which it
 * fills. Both push methods hand the scene over to the director and then step, so callers get a
 * scene that is already on the stack.
 */
#include "game/catch/CatchFixture.h"

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "game/catch/PLCatchScene.h"
#include "platform/Services.h"

namespace pl {

void CatchFixture::boot(std::string language, std::uint64_t seed) {
    support::GameFixture::Options options;
    options.language = std::move(language);
    options.seed = seed;
    // make_unique builds the new engine before the assignment destroys the old one, so without
    // this reset a second boot would have two alive for a moment.
    game_.reset();  // one engine at a time
    game_ = std::make_unique<support::GameFixture>(options);
    game_->engine().runScene();
    area_ = VisibleArea::current();
}

void CatchFixture::playedBefore() {
    game_->settings().setBool("isFirstUseCatchSceneTag", true);
    game_->settings().setBool("isFirstCatchPetTag", true);
}

PLCatchScene& CatchFixture::openCatch(int pid) {
    auto scene = PLCatchScene::createScene();
    EXPECT_NE(scene, nullptr);
    scene->initWithPid(pid);
    PLCatchScene& opened = *scene;
    game_->director().pushScene(std::move(scene));
    game_->step();
    return opened;
}

engine::Scene& CatchFixture::pushPlainScene() {
    auto scene = engine::Scene::create();
    engine::Scene& pushed = *scene;
    game_->director().pushScene(std::move(scene));
    game_->step();
    return pushed;
}

bool CatchFixture::catchIsOpen() const {
    // The cast gives null for a null top scene as well as for a scene of another type.
    return dynamic_cast<PLCatchScene*>(game_->topScene()) != nullptr;
}

engine::Vec2 CatchFixture::cellCentre(int column, int row) const {
    // Half a cell is added to reach the middle: column 1, row 3 lies at 1.5 / 4 of the width and
    // 3.5 / 7, half, of the height.
    return {area_.ox + (column + 0.5f) * area_.w / 4, area_.oy + (row + 0.5f) * area_.h / 7};
}

void CatchFixture::tapTimes(int times, engine::Vec2 point) {
    for (int i = 0; i < times; ++i) tap(point);
}

std::vector<std::string> CatchFixture::effectFiles() const {
    std::vector<std::string> files;
    for (const auto& event : game_->services().events().events()) {
        if (event.kind == platform::EventLog::Kind::Effect) files.push_back(event.file);
    }
    return files;
}

std::vector<std::string> CatchFixture::analyticsLines() const {
    std::vector<std::string> lines;
    for (const auto& event : game_->services().events().events()) {
        if (event.kind != platform::EventLog::Kind::Analytics) continue;
        std::string line = event.name;
        for (const auto& [name, value] : event.attrs) line += " " + name + "=" + value;
        lines.push_back(line);
    }
    return lines;
}

bool CatchFixture::isSaved(const std::string& key) const {
    for (const auto& entry : game_->settings().entries()) {
        if (entry.key == key) return true;
    }
    return false;
}

}  // namespace pl
