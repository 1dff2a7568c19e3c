#pragma once

#include "support/TemporaryFolder.h"

#include <string>
#include <vector>

namespace platform {
class SettingsStore;
}  // namespace platform

namespace support {

// Records the writes the settings store makes from now on, through its journal, for tests that
// check which changes reach the disk together.
class WriteRecorder {
public:
    explicit WriteRecorder(platform::SettingsStore& store);

    // The keys each write changed since, one list a write (in key order), in the order of the
    // writes.
    std::vector<std::vector<std::string>> writes() const;
    // The write that changed key, or an empty list when none did (the last one that did).
    std::vector<std::string> writeOf(const std::string& key) const;

private:
    TemporaryFolder folder_;
};

}  // namespace support
