#pragma once

#include "game/support/GameFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace support {

// Screens drawn by the real offscreen renderer in the language of the test's parameter, for
// people to look at: set PL_SCREENSHOT_DIR to a folder and the PNGs land there. Without it the
// test is skipped.
class ScreenLookTest : public ::testing::TestWithParam<const char*> {
protected:
    explicit ScreenLookTest(std::uint64_t seed = 1) : seed_(seed) {}

    void SetUp() override {
        const std::optional<std::filesystem::path> folder = GameFixture::screenshotFolder();
        if (!folder) GTEST_SKIP() << "PL_SCREENSHOT_DIR not set";
        outDir_ = *folder;
        GameFixture::Options options;
        options.language = GetParam();
        options.seed = seed_;
        options.realRendering = true;
        game_ = std::make_unique<GameFixture>(options);
        game_->engine().runScene();
    }

    // The frame now shown, as NAME-LANGUAGE.png in the folder.
    void saveAs(const std::string& name) {
        game_->saveScreenshot(outDir_ / (name + "-" + GetParam() + ".png"));
    }

    std::unique_ptr<GameFixture> game_;

private:
    std::uint64_t seed_;
    std::filesystem::path outDir_;
};

}  // namespace support
