#include "host/InputTranslator.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>

namespace host {
namespace {

// Notes what reaches the game, one line per call.
struct Recorder {
    std::vector<std::string> calls;

    InputSink sink() {
        InputSink s;
        s.touchBegan = [this](int id, engine::Vec2 p) { touch("began", id, p); };
        s.touchMoved = [this](int id, engine::Vec2 p) { touch("moved", id, p); };
        s.touchEnded = [this](int id, engine::Vec2 p) { touch("ended", id, p); };
        s.background = [this] { calls.push_back("background"); };
        s.foreground = [this] { calls.push_back("foreground"); };
        s.quit = [this] { calls.push_back("quit"); };
        s.fileDropped = [this](const std::string& file) { calls.push_back("dropped " + file); };
        return s;
    }
    void touch(const char* what, int id, engine::Vec2 p) {
        std::ostringstream line;
        line << what << " " << id << " " << p.x << "," << p.y;
        calls.push_back(line.str());
    }
};

SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event window(SDL_WindowEventID what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

SDL_Event key(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

constexpr engine::Size kFrame{540, 960};

// A window showing the frame at its own size, at that many drawable pixels per window unit.
WindowView plainWindow(float pixelsPerWindowUnit = 1) {
    return {engine::Letterbox(kFrame), pixelsPerWindowUnit};
}

std::vector<std::string> translate(const std::vector<SDL_Event>& events,
                                   WindowView view = plainWindow()) {
    Recorder recorder;
    InputTranslator input(recorder.sink(), [view] { return view; });
    for (const SDL_Event& event : events) input.handle(event);
    return recorder.calls;
}

using Calls = std::vector<std::string>;

TEST(InputTranslator, TheLeftMouseButtonIsTouchZeroInFramePixels) {
    EXPECT_EQ(
        translate({mouseMotion(1, 1), mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), mouseMotion(15, 25),
                   mouseButton(SDL_MOUSEBUTTONUP, 30, 40), mouseMotion(50, 50)},
                  plainWindow(2)),
        (Calls{"began 0 20,40", "moved 0 30,50", "ended 0 60,80"}))
        << "moves count only while the button is down; window units are scaled to pixels";
    EXPECT_EQ(translate({mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT),
                         mouseButton(SDL_MOUSEBUTTONUP, 1, 1)}),
              Calls{})
        << "other buttons do nothing, and an up without a down is dropped";
    EXPECT_EQ(translate({mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                         mouseMotion(2, 2, SDL_TOUCH_MOUSEID)}),
              Calls{})
        << "mouse events made from fingers are not a second touch";
}

TEST(InputTranslator, FingersTakeTouchesOneToNine) {
    std::vector<SDL_Event> events;
    for (SDL_FingerID id = 100; id < 110; ++id) {
        events.push_back(finger(SDL_FINGERDOWN, id, 0.5f, 0.25f));
    }
    events.push_back(finger(SDL_FINGERMOTION, 101, 0.5f, 0.5f));
    events.push_back(finger(SDL_FINGERUP, 100, 0, 1));
    events.push_back(finger(SDL_FINGERDOWN, 200, 1, 0));
    events.push_back(finger(SDL_FINGERUP, 109, 1, 1));
    const Calls calls = translate(events);
    ASSERT_EQ(calls.size(), 12u);
    EXPECT_EQ(calls[0], "began 1 270,240");
    EXPECT_EQ(calls[8], "began 9 270,240");
    EXPECT_EQ(calls[9], "moved 2 270,480") << "the tenth finger is ignored, moves and all";
    EXPECT_EQ(calls[10], "ended 1 0,960");
    EXPECT_EQ(calls[11], "began 1 540,0") << "a freed touch number is taken again";
}

TEST(InputTranslator, WindowEventsBecomeLifecycleCalls) {
    EXPECT_EQ(translate({window(SDL_WINDOWEVENT_SHOWN), window(SDL_WINDOWEVENT_HIDDEN),
                         window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_MINIMIZED),
                         window(SDL_WINDOWEVENT_RESTORED), window(SDL_WINDOWEVENT_RESTORED),
                         window(SDL_WINDOWEVENT_MINIMIZED), window(SDL_WINDOWEVENT_SHOWN),
                         window(SDL_WINDOWEVENT_CLOSE)}),
              (Calls{"background", "foreground", "background", "foreground", "quit"}));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_EQ(translate({quit}), Calls{"quit"});
}

// SDL gives the dropped file's path for the translator to free (the sanitizers see a leak).
TEST(InputTranslator, AFileDroppedOntoTheWindowComesByItsPath) {
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    drop.drop.file = SDL_strdup("/home/player/Documents/progress.purrloft2");
    EXPECT_EQ(translate({drop}), Calls{"dropped /home/player/Documents/progress.purrloft2"});
}

// Every change of size, whoever made it, comes as SIZE_CHANGED; RESIZED comes only for the
// changes the user or the system made.
TEST(InputTranslator, OnlyAChangedSizeResizesTheWindow) {
    EXPECT_TRUE(InputTranslator::resizesWindow(window(SDL_WINDOWEVENT_SIZE_CHANGED)));
    for (const SDL_WindowEventID other :
         {SDL_WINDOWEVENT_RESIZED, SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SHOWN}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(InputTranslator::resizesWindow(window(other)));
    }
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;  // the same byte, in another kind of event
    EXPECT_FALSE(InputTranslator::resizesWindow(key));
}

// A landscape window of 1920 x 1080 pixels shows the frame 608 pixels wide from x 656, at 1.125
// drawable pixels per frame pixel; the window counts half as many units as pixels.
WindowView landscapeWindow() {
    return {engine::Letterbox(kFrame, {1920, 1080}), 2};
}

TEST(InputTranslator, PositionsAreMappedThroughTheBarsAroundTheFrame) {
    EXPECT_EQ(translate({mouseButton(SDL_MOUSEBUTTONDOWN, 328, 0), mouseMotion(600, 270),
                         mouseButton(SDL_MOUSEBUTTONUP, 631, 540)},
                        landscapeWindow()),
              (Calls{"began 0 0,0", "moved 0 483.556,480", "ended 0 538.667,960"}));
    EXPECT_EQ(translate({finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), finger(SDL_FINGERUP, 7, 0.5f, 1)},
                        landscapeWindow()),
              (Calls{"began 1 270.222,480", "ended 1 270.222,960"}));
}

TEST(InputTranslator, ATouchThatBeginsInABarHitsNothingButOneFromTheFrameIsFollowedOut) {
    EXPECT_EQ(translate({mouseButton(SDL_MOUSEBUTTONDOWN, 100, 270), mouseMotion(400, 270),
                         mouseButton(SDL_MOUSEBUTTONUP, 400, 270)},
                        landscapeWindow()),
              Calls{});
    EXPECT_EQ(
        translate({finger(SDL_FINGERDOWN, 7, 0.9f, 0.5f), finger(SDL_FINGERUP, 7, 0.5f, 0.5f)},
                  landscapeWindow()),
        Calls{});
    EXPECT_EQ(translate({mouseButton(SDL_MOUSEBUTTONDOWN, 328, 0), mouseMotion(100, 0),
                         mouseButton(SDL_MOUSEBUTTONUP, 100, 0)},
                        landscapeWindow()),
              (Calls{"began 0 0,0", "moved 0 -405.333,0", "ended 0 -405.333,0"}));
}

TEST(InputTranslator, KeysBecomeTheirCommandsOncePerPress) {
    Recorder recorder;
    InputSink sink = recorder.sink();
    sink.toggleFullscreen = [&recorder] { recorder.calls.push_back("fullscreen"); };
    sink.back = [&recorder] { recorder.calls.push_back("back"); };
    sink.toggleMute = [&recorder] { recorder.calls.push_back("mute"); };
    InputTranslator input(sink, [] { return plainWindow(); });
    struct Press {
        SDL_Event event;
        const char* command;  // nothing when the key does nothing
    };
    const Press presses[] = {
        {key(SDLK_F11), "fullscreen"},
        {key(SDLK_F11, KMOD_NONE, 1), nullptr},  // a held key repeats
        {key(SDLK_RETURN), nullptr},
        {key(SDLK_RETURN, KMOD_LALT), "fullscreen"},
        {key(SDLK_KP_ENTER, KMOD_RALT), "fullscreen"},
        {key(SDLK_a, KMOD_LALT), nullptr},
        {key(SDLK_ESCAPE), "back"},
        {key(SDLK_AC_BACK), "back"},
        {key(SDLK_m), "mute"},
        {key(SDLK_m, KMOD_LSHIFT | KMOD_CAPS), "mute"},
        {key(SDLK_m, KMOD_LCTRL), nullptr},
        {key(SDLK_m, KMOD_NONE, 1), nullptr},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(SDL_GetKeyName(press.event.key.keysym.sym));
        recorder.calls.clear();
        input.handle(press.event);
        EXPECT_EQ(recorder.calls, press.command ? Calls{press.command} : Calls{});
    }
}

}  // namespace
}  // namespace host
