#include "game/home/GardenSky.h"

#include "engine/nodes/Sprite.h"

namespace pl {

namespace {

constexpr const char* kCloudPicture = "homepage/homepage_cloud.png";
constexpr const char* kTimerKey = "drift";

}  // namespace

std::shared_ptr<GardenSky> GardenSky::create(float left, float right) {
    auto sky = std::make_shared<GardenSky>();
    sky->left_ = left;
    sky->right_ = right;
    sky->schedule([raw = sky.get()](float) { raw->drift(); }, kTimerKey, kStepSeconds);
    return sky;
}

bool GardenSky::addCloud(engine::Vec2 centre, float width) {
    auto cloud = engine::Sprite::create(kCloudPicture);
    if (!cloud) return false;
    const engine::Size picture = cloud->contentSize();
    cloud->setContentSize({width, picture.width > 0 ? width * picture.height / picture.width : 0});
    cloud->setPosition(centre);
    addChild(std::move(cloud));
    return true;
}

void GardenSky::drift() {
    for (const auto& cloud : children()) {
        const float half = cloud->contentSize().width / 2;
        float x = cloud->position().x + kPointsPerSecond * kStepSeconds;
        if (x - half > right_) x = left_ - half;
        cloud->setPosition({x, cloud->position().y});
    }
}

}  // namespace pl
