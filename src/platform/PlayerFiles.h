#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace platform {

// Files the game hands to the player: a photo of the garden, a copy of the saved progress. The
// desktop keeps them in the player's folders; a browser page offers them to the phone's share
// sheet, or downloads them. And files the player gives the game: a progress file picked in the
// browser's file picker, or dropped onto the desktop's window. The services own one, given by
// the host.
class PlayerFiles {
public:
    enum class Kind {
        Photo,     // a PNG picture: the pictures folder
        Progress,  // a copy of the saved progress: the documents folder
    };
    enum class Outcome {
        Kept,       // written where `where` says (a path on the desktop, a file name downloaded)
        Shared,     // handed to the share sheet, which took it
        Cancelled,  // the player closed the share sheet
        Failed,     // nowhere; the log says why
    };
    struct Handed {
        Outcome outcome = Outcome::Failed;
        std::string where;
    };
    using Done = std::function<void(const Handed&)>;

    virtual ~PlayerFiles() = default;

    // Hands over the bytes as a file named `name` (a file name alone; the backend picks the
    // folder, and a name already taken there gets a number, so no file of the player's is
    // replaced). done hears how it ended, before this returns or later.
    virtual void offer(Kind kind, const std::string& name, std::string bytes, Done done) = 0;

    // Opens the system's picker for a file of that kind; the file picked arrives as a dropped
    // one does. False where there is no picker: the desktop's player drops files on the window.
    virtual bool askForFile(Kind kind) = 0;

    // A file the player gave the game, on this machine's file system (in the browser, its
    // memory).
    using Arrived = std::function<void(const std::filesystem::path& file)>;
    // Who hears of the files that arrive: one at a time, and an empty one stops hearing.
    void listenForArrivals(Arrived listener) { listener_ = std::move(listener); }
    // The host's: a file came. Logged and left alone when nobody listens.
    void arrived(const std::filesystem::path& file) const;

private:
    Arrived listener_;
};

}  // namespace platform
