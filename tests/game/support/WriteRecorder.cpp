/*
 * Turns the settings store's journal into lists of keys, one list for each write. The constructor
 * starts the journal in the recorder's own folder, and every query reads that file again from its
 * beginning, so results include writes made since the last query.
 */
#include "game/support/WriteRecorder.h"

#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace support {
namespace {

constexpr const char* kJournal = "journal.jsonl";

// The key of a pending line: {"at":"pending",["together":true,]"key":"K",...}. The game's keys
// need no escapes.
std::string keyOf(const std::string& line) {
    const std::string marker = "\"key\":\"";
    // The line must contain the marker, as a failed search is not checked.
    const auto start = line.find(marker) + marker.size();
    return line.substr(start, line.find('"', start) - start);
}

}  // namespace

WriteRecorder::WriteRecorder(platform::SettingsStore& store) {
    EXPECT_TRUE(store.keepJournal(folder_.path() / kJournal));
}

std::vector<std::vector<std::string>> WriteRecorder::writes() const {
    std::ifstream journal(folder_.path() / kJournal);
    std::vector<std::vector<std::string>> writes;
    std::vector<std::string> pending;
    for (std::string line; std::getline(journal, line);) {
        if (line.starts_with(R"({"at":"pending")")) {
            pending.push_back(keyOf(line));
        } else {
            // A line of another kind closes the group gathered so far. Pending lines with no such
            // line after them are left out of the result.
            writes.push_back(std::move(pending));
            // A moved-from vector has no promised contents, so it is emptied before reuse.
            pending.clear();
        }
    }
    return writes;
}

std::vector<std::string> WriteRecorder::writeOf(const std::string& key) const {
    const auto all = writes();
    const auto found = std::find_if(all.rbegin(), all.rend(), [&key](const auto& write) {
        return std::find(write.begin(), write.end(), key) != write.end();
    });
    return found == all.rend() ? std::vector<std::string>{} : *found;
}

}  // namespace support
