#pragma once

#include <string>
#include <vector>

namespace pl {

// One story of the story house, as read from the story file. Pids and fids stay decimal text
// and are read as numbers where they are used. Every field is empty when the file lacks it.
struct StoryData {
    std::vector<std::string> contentArray;         // the story's lines, one per tap
    std::vector<std::string> commentGoodArray;     // lines of the good ending
    std::vector<std::string> commentBadArray;      // lines of the bad ending
    std::vector<std::string> contentPidArray;      // speaker pid of each story line
    std::vector<std::string> commentGoodPidArray;  // speaker pid of each good-ending line
    std::vector<std::string> commentBadPidArray;   // speaker pid of each bad-ending line
    std::vector<std::string> wantFoodArray;        // fids that earn the good ending
    std::string defaultPid;  // the story's cat; empty means there is no story to tell
    std::string type;        // "1" a cooking story, anything else a catch story

    bool operator==(const StoryData&) const = default;
};

}  // namespace pl
