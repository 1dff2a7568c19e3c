#pragma once

#include "host/HostApp.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace support {

// An application object of the game's shape with one small scene, so that the hosts can be
// tested without the game. Its scene fills the window with kBackdrop, holds an image button,
// a sprite without a picture and a label, and writes each touch that ends on it to the
// settings: "tiny.touches" (count), "tiny.x", "tiny.y" (world point, rounded) and "tiny.clock"
// (the wall clock then); it reports it as the analytics event "tinyTouch".
class TinyDelegate {
public:
    static constexpr std::uint8_t kBackdrop[3] = {40, 120, 200};

    explicit TinyDelegate(std::function<void(const std::string&)> createView);

    void initGLContextAttrs();
    bool applicationDidFinishLaunching();
    void applicationDidEnterBackground();
    void applicationWillEnterForeground();

    // The lifecycle calls in order: "attrs", "launch", "background", "foreground".
    std::vector<std::string>* calls = nullptr;
    // Called in every frame of the scene with the frame's number, from 1.
    std::function<void(int frame)> everyFrame;

private:
    void note(const char* call);

    std::function<void(const std::string&)> createView_;
};

// Makes a TinyDelegate for a host that notes its calls in `calls`.
host::HostApp::AppFactory tinyApp(std::vector<std::string>& calls,
                                  std::function<void(int frame)> everyFrame = {});

}  // namespace support
