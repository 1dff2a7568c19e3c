#include "desktop/DesktopApp.h"
#include "host/support/TinyGame.h"
#include "platform/DataFolderLock.h"
#include "platform/SettingsStore.h"
#include "support/LeakCheckPause.h"
#include "support/TemporaryFolder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace desktop {
namespace {

constexpr std::int64_t kEpoch = 1'767'225'600;

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

rapidjson::Document parseJsonFile(const std::filesystem::path& file) {
    rapidjson::Document json;
    json.Parse(readFile(file).c_str());
    EXPECT_FALSE(json.HasParseError()) << file;
    return json;
}

// The executable run in this process on the tiny game, with a data directory and a script in
// a fresh folder.
class DesktopAppTest : public ::testing::Test {
protected:
    struct Result {
        int status;
        std::string out;
        std::string errors;
    };

    std::filesystem::path file(const std::string& name) const { return folder.path() / name; }

    Result play(std::vector<std::string> args, const std::string& script = {},
                std::function<void(int)> everyFrame = {}) {
        if (!script.empty()) {
            folder.write("script.txt", script);
            args.insert(args.end(), {"--script", file("script.txt").string()});
        }
        std::vector<std::string> all = {"--data-dir", file("data").string(), "--assets",
                                        std::string(PL_BINARY_DIR) + "/assets"};
        all.insert(all.end(), args.begin(), args.end());
        return run(all, std::move(everyFrame));
    }

    // Carrying progress takes only the data folder: the data folder of the test by default.
    Result carry(std::vector<std::string> args) {
        if (std::find(args.begin(), args.end(), "--data-dir") == args.end()) {
            args.insert(args.begin(), {"--data-dir", file("data").string()});
        }
        return run(args);
    }

    Result run(std::vector<std::string> args, std::function<void(int)> everyFrame = {}) {
        std::vector<std::string> all = {"purrloft2"};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<const char*> argv;
        for (const std::string& arg : all) argv.push_back(arg.c_str());
        std::ostringstream out;
        std::ostringstream errors;
        const int status =
            DesktopApp::main(static_cast<int>(argv.size()), argv.data(),
                             support::tinyApp(calls, std::move(everyFrame)), out, errors);
        return {status, out.str(), errors.str()};
    }

    support::TemporaryFolder folder;
    std::vector<std::string> calls;
};

TEST_F(DesktopAppTest, HeadlessScriptPlaysTheGameAndWritesWhatItShows) {
    const std::string script =
        "# a short session\n"
        "tap 240 160\n"
        "wait 1.5\n"
        "clock +100\n"
        "down 3 200 100\n"
        "move 3 210 110\n"
        "up 3 220 120\n"
        "set pl.flag bool true\n"
        "set pl.coins int 12\n"
        "set pl.name string Tom  Cat\n"
        "set pl.when data 00000080\n"
        "delete pl.coins\n"
        "screenshot " +
        file("shot.png").string() +
        "\n"
        "dump " +
        file("dump.json").string() +
        "\n"
        "settings " +
        file("settings.json").string() +
        "\n"
        "events " +
        file("events.json").string() + "\n";
    const Result r = play({"--headless", "--clock", std::to_string(kEpoch), "--seed", "3"}, script);
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(calls, (std::vector<std::string>{"attrs", "launch"}));

    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> shot{
        IMG_Load(file("shot.png").c_str()), SDL_FreeSurface};
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 540);
    EXPECT_EQ(shot->h, 960);
    Uint8 red = 0, green = 0, blue = 0;
    SDL_LockSurface(shot.get());
    const auto* row = static_cast<const Uint8*>(shot->pixels) + 480 * shot->pitch;
    Uint32 pixel = 0;
    std::memcpy(&pixel, row + 270 * shot->format->BytesPerPixel, shot->format->BytesPerPixel);
    SDL_UnlockSurface(shot.get());
    SDL_GetRGB(pixel, shot->format, &red, &green, &blue);
    EXPECT_EQ(
        (std::vector<int>{red, green, blue}),
        (std::vector<int>{support::TinyDelegate::kBackdrop[0], support::TinyDelegate::kBackdrop[1],
                          support::TinyDelegate::kBackdrop[2]}));

    const rapidjson::Document dump = parseJsonFile(file("dump.json"));
    EXPECT_EQ(dump["frame"]["w"].GetInt(), 540);
    EXPECT_EQ(dump["frame"]["h"].GetInt(), 960);
    EXPECT_DOUBLE_EQ(dump["visible"]["x"].GetDouble(), 150);
    EXPECT_NEAR(dump["contentScale"].GetDouble(), 4.2667, 1e-4);
    ASSERT_EQ(dump["scenes"].Size(), 1u);
    EXPECT_STREQ(dump["scenes"][0]["type"].GetString(), "TinyScene");

    const rapidjson::Document settings = parseJsonFile(file("settings.json"));
    EXPECT_EQ(settings["tiny.touches"]["value"].GetInt(), 2);
    EXPECT_EQ(settings["tiny.x"]["value"].GetInt(), 220);
    EXPECT_EQ(settings["tiny.y"]["value"].GetInt(), 120);
    // 1.5 s of frames and 100 s of clock, plus the frames of the touches.
    EXPECT_EQ(settings["tiny.clock"]["value"].GetInt(), kEpoch + 101);
    EXPECT_TRUE(settings["pl.flag"]["value"].GetBool());
    EXPECT_STREQ(settings["pl.name"]["value"].GetString(), "Tom  Cat");
    EXPECT_STREQ(settings["pl.when"]["hex"].GetString(), "00000080");
    EXPECT_EQ(settings["pl.when"]["int32"].GetInt(), INT32_MIN);
    EXPECT_FALSE(settings.HasMember("pl.coins"));

    const rapidjson::Document events = parseJsonFile(file("events.json"));
    ASSERT_TRUE(events.IsArray());
    ASSERT_EQ(events.Size(), 2u);
    EXPECT_STREQ(events[0]["kind"].GetString(), "analytics");
    EXPECT_STREQ(events[0]["name"].GetString(), "tinyTouch");
    EXPECT_TRUE(std::filesystem::exists(file("data") / "settings.db"));
}

TEST_F(DesktopAppTest, ScriptFromStandardInputWritesToStandardOutput) {
    std::istringstream script("settings -\n");
    std::streambuf* const saved = std::cin.rdbuf(script.rdbuf());
    testing::internal::CaptureStdout();
    const Result r = play({"--headless", "--script", "-"});
    const std::string printed = testing::internal::GetCapturedStdout();
    std::cin.rdbuf(saved);
    EXPECT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(printed, "{}\n");
}

// Each row: the command line after the data directory and the assets, a script (none when
// empty), the status, and what the output or the errors must say.
struct StatusCase {
    const char* name;
    std::vector<std::string> args;
    std::string script;
    int status;
    std::string out;
    std::string errors;
};

TEST_F(DesktopAppTest, ExitStatusAndReasons) {
    const std::vector<StatusCase> cases = {
        {"help", {"--help"}, "", 0, "usage: purrloft2", ""},
        {"version", {"--version"}, "", 0, "purrloft2 0.1.0", ""},
        {"unknown option", {"--fly"}, "", 2, "", "unknown option: --fly\nusage:"},
        {"bad frame", {"--frame", "big"}, "", 2, "", "bad value for --frame"},
        {"headless without a script", {"--headless"}, "", 2, "", "--script FILE"},
        {"unknown command",
         {"--headless"},
         "wait 0.1\n\nfly away\n",
         1,
         "",
         "script line 3: unknown command: fly"},
        {"clock without --clock",
         {"--headless"},
         "clock +5\n",
         1,
         "",
         "script line 1: clock needs a simulated clock"},
        {"screenshot into a missing folder",
         {"--headless"},
         "screenshot nowhere/at/all.png\n",
         1,
         "",
         "script line 1: no folder nowhere/at"},
        {"screenshot to a full disk",
         {"--headless"},
         "screenshot /dev/full\n",
         1,
         "",
         "script line 1: cannot write /dev/full"},
        {"events to a full disk",
         {"--headless"},
         "wait 0.1\nevents /dev/full\n",
         1,
         "",
         "script line 2: cannot write /dev/full"},
        {"missing script",
         {"--headless", "--script", "/no/such/script"},
         "",
         1,
         "",
         "cannot read the script /no/such/script"},
        {"missing asset tree",
         {"--headless", "--assets", "/no/such/tree"},
         "wait 1\n",
         1,
         "",
         "no asset tree at /no/such/tree"},
    };
    for (const StatusCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Result r = play(c.args, c.script);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.out.find(c.out), std::string::npos) << r.out;
        EXPECT_NE(r.errors.find(c.errors), std::string::npos) << r.errors;
    }
}

// The number of the read system call, then its first argument, descriptor 0.
#if defined(__aarch64__)
constexpr const char* kReadOfStandardInput = "63 0x0 ";
#else
constexpr const char* kReadOfStandardInput = "0 0x0 ";
#endif

// Whether the process sits in a read of its standard input, looked for up to 20 seconds:
// started, and waiting for its script.
bool waitsOnStandardInput(pid_t process) {
    const std::string call = "/proc/" + std::to_string(process) + "/syscall";
    for (int tries = 0; tries < 2000; ++tries) {
        std::string line;
        std::getline(std::ifstream(call), line);
        if (line.starts_with(kReadOfStandardInput)) return true;
        SDL_Delay(10);
    }
    return false;
}

// A script read from standard input that never comes, as when it is typed or piped from a
// program that waits: SIGTERM ends the game with 128 + 15, in a window or headless. The game
// runs in a child whose standard input is a pipe nobody writes to; an alarm ends a child that
// does not stop, so that the test fails instead of hanging.
TEST_F(DesktopAppTest, ASignalWhileTheScriptWaitsForInputEndsItWithItsStatus) {
    const support::LeakCheckPause videoDriverAllocationsAreNotOurs;
    for (const bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "in a window");
        int input[2];
        ASSERT_EQ(pipe(input), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(20);
            dup2(input[0], STDIN_FILENO);
            std::vector<std::string> args = {"--script", "-"};
            if (headless) args.push_back("--headless");
            _exit(play(args).status);
        }
        close(input[0]);
        ASSERT_TRUE(waitsOnStandardInput(child)) << "the game never asked for its first line";
        kill(child, SIGTERM);
        int status = 0;
        waitpid(child, &status, 0);
        close(input[1]);
        ASSERT_TRUE(WIFEXITED(status)) << "the game did not stop by itself";
        EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
    }
}

// The names, sizes and times of everything in a folder.
std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> folderState(
    const std::filesystem::path& folder) {
    std::map<std::string, std::pair<std::uintmax_t, std::filesystem::file_time_type>> state;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        state[entry.path().string()] = {entry.is_regular_file() ? entry.file_size() : 0,
                                        entry.last_write_time()};
    }
    return state;
}

// A second launch on a folder another game plays on is refused before it opens anything there,
// scripted play included; once the first game is gone the folder is free again.
TEST_F(DesktopAppTest, ASecondGameOnTheSameDataFolderIsRefusedAndWritesNothing) {
    const Result first = play({"--headless"}, "wait 1\ntap 240 160\nwait 1\n");
    ASSERT_EQ(first.status, 0) << first.errors;
    {
        const platform::DataFolderLock::Result running =
            platform::DataFolderLock::take(file("data"));
        ASSERT_TRUE(running.lock);
        const auto before = folderState(file("data"));
        const Result second = play({"--headless"}, "set UserCoinHadCount int 9\nsettings " +
                                                       file("second.json").string() + "\n");
        EXPECT_EQ(second.status, 1);
        EXPECT_NE(second.errors.find("already running on the data folder"), std::string::npos)
            << second.errors;
        EXPECT_FALSE(std::filesystem::exists(file("second.json")));
        EXPECT_EQ(folderState(file("data")), before);
    }
    EXPECT_EQ(play({"--headless"}, "wait 0.1\n").status, 0);
}

// A player changing computers: the progress goes out as one file and comes in elsewhere; the
// progress it replaces is kept, and a file that is not the game's, or one whose numbers the
// game never keeps, changes nothing, byte for byte, the last game's process id in the lock
// file included.
TEST_F(DesktopAppTest, ProgressIsCarriedToAnotherFolderWithExportAndImport) {
    // Written as the game writes it (the tiny game stands in for it only when it plays).
    platform::SettingsStore::open(file("data"))->setInt("UserCoinHadCount", 4975);
    platform::SettingsStore::open(file("other"))->setInt("UserCoinHadCount", 500);
    const Result exported = carry({"--export", file("carried.db").string()});
    ASSERT_EQ(exported.status, 0) << exported.errors;
    EXPECT_NE(exported.out.find("is in " + file("carried.db").string()), std::string::npos)
        << exported.out;

    const std::vector<std::string> other = {"--data-dir", file("other").string()};
    std::vector<std::string> importing = other;
    importing.insert(importing.end(), {"--import", file("carried.db").string()});
    const Result imported = carry(importing);
    ASSERT_EQ(imported.status, 0) << imported.errors;
    EXPECT_NE(imported.out.find("the progress it replaced is kept as"), std::string::npos)
        << imported.out;
    EXPECT_EQ(platform::SettingsStore::open(file("other"))->getInt("UserCoinHadCount"), 4975);

    folder.write("other/purrloft2.lock", "4242\n");
    folder.write("garbage.db", std::string(3000, '?'));
    platform::SettingsStore::open(file("debt"))->setInt("UserCoinHadCount", -5);
    const auto before = folderState(file("other"));
    const auto lockBefore = readFile(file("other/purrloft2.lock"));
    const struct {
        std::vector<std::string> args;
        int status;
        const char* says;
    } refusals[] = {
        {{"--import", file("garbage.db").string()}, 1, "nothing was changed"},
        {{"--import", file("debt/settings.db").string()}, 1, "UserCoinHadCount (int): a negative"},
        {{"--import", file("carried.db").string(), "--script", file("s.txt").string()},
         2,
         "--import plays nothing and takes only --data-dir, not --script"},
    };
    for (const auto& refusal : refusals) {
        SCOPED_TRACE(refusal.says);
        std::vector<std::string> args = other;
        args.insert(args.end(), refusal.args.begin(), refusal.args.end());
        const Result refused = carry(args);
        EXPECT_EQ(refused.status, refusal.status);
        EXPECT_NE(refused.errors.find(refusal.says), std::string::npos) << refused.errors;
        EXPECT_EQ(folderState(file("other")), before);
        EXPECT_EQ(readFile(file("other/purrloft2.lock")), lockBefore);
    }

    const platform::DataFolderLock::Result running = platform::DataFolderLock::take(file("other"));
    ASSERT_TRUE(running.lock);
    const Result whilePlaying = carry(importing);
    EXPECT_EQ(whilePlaying.status, 1);
    EXPECT_NE(whilePlaying.errors.find("already running"), std::string::npos)
        << whilePlaying.errors;
}

// Without --data-dir the user's data directory is used, and a refused export does not make it.
TEST_F(DesktopAppTest, ARefusedExportMakesNoDataDirectory) {
    const char* const saved = std::getenv("XDG_DATA_HOME");
    const std::string previous = saved ? saved : "";
    setenv("XDG_DATA_HOME", file("xdg").c_str(), 1);
    const Result refused = run({"--export", file("out.db").string()});
    if (saved) {
        setenv("XDG_DATA_HOME", previous.c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.errors.find("no saved progress in " + file("xdg/Purrloft2").string()),
              std::string::npos)
        << refused.errors;
    EXPECT_FALSE(std::filesystem::exists(file("xdg")));
}

void pushMouseButton(Uint32 type, int x, int y) {
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

// The middle of the game's window, in window points: the player's window is as large as the
// screen holds, whatever the frame.
SDL_Point windowMiddle() {
    for (Uint32 id = 1; id < 16; ++id) {
        if (SDL_Window* window = SDL_GetWindowFromID(id)) {
            SDL_Point size;
            SDL_GetWindowSize(window, &size.x, &size.y);
            return {size.x / 2, size.y / 2};
        }
    }
    ADD_FAILURE() << "no window";
    return {};
}

void pushWindowEvent(SDL_WindowEventID what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    SDL_PushEvent(&event);
}

void pushQuit() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    SDL_PushEvent(&event);
}

// The window comes from SDL's offscreen video driver, which the tests run with; the events are
// what a player's clicks and window manager would send.
TEST_F(DesktopAppTest, WindowTakesClicksGoesToTheBackgroundAndQuits) {
    const support::LeakCheckPause videoDriverAllocationsAreNotOurs;
    int lastFrame = 0;
    const auto player = [&lastFrame](int frame) {
        lastFrame = frame;
        if (frame == 2) {
            const SDL_Point middle = windowMiddle();
            pushMouseButton(SDL_MOUSEBUTTONDOWN, middle.x, middle.y);
            pushMouseButton(SDL_MOUSEBUTTONUP, middle.x, middle.y);
        } else if (frame == 4) {
            pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
            pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
        } else if (frame == 6) {
            pushQuit();
        }
    };
    const Result r = play({"--clock", std::to_string(kEpoch)}, "", player);
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_EQ(calls, (std::vector<std::string>{"attrs", "launch", "background", "foreground"}));
    EXPECT_EQ(lastFrame, 6);

    // A second run on the same data directory reads what the click stored.
    const Result check = play({"--headless"}, "settings " + file("settings.json").string() + "\n");
    ASSERT_EQ(check.status, 0) << check.errors;
    const rapidjson::Document settings = parseJsonFile(file("settings.json"));
    EXPECT_EQ(settings["tiny.touches"]["value"].GetInt(), 1);
    EXPECT_EQ(settings["tiny.x"]["value"].GetInt(), 240);
    EXPECT_EQ(settings["tiny.y"]["value"].GetInt(), 160);
}

TEST_F(DesktopAppTest, ScriptPlaysInAWindowAtTheGamesSpeed) {
    const support::LeakCheckPause videoDriverAllocationsAreNotOurs;
    const auto started = SDL_GetTicks64();
    const Result r = play({}, "wait 0.5\nscreenshot " + file("shot.png").string() + "\n");
    ASSERT_EQ(r.status, 0) << r.errors;
    EXPECT_GE(SDL_GetTicks64() - started, 400u);
    const std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> shot{
        IMG_Load(file("shot.png").c_str()), SDL_FreeSurface};
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->w, 540);
    EXPECT_EQ(shot->h, 960);
}

TEST_F(DesktopAppTest, ClosingTheWindowStopsTheScript) {
    const support::LeakCheckPause videoDriverAllocationsAreNotOurs;
    const auto closeAtFrame5 = [](int frame) {
        if (frame == 5) pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    };
    const Result r = play({}, "wait 30\nwait 30\n", closeAtFrame5);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.errors.find("script line 1: the window was closed"), std::string::npos) << r.errors;
}

}  // namespace
}  // namespace desktop
