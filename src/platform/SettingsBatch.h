#pragma once

namespace platform {

class SettingsStore;

// Gathers the writes made to the store while it lives (the settings of one pass of the garden,
// the rewards of one win) into one write, made when it ends: one transaction, so that after a
// failure or a kill the disk holds all of them or none. Reads see each change at once. A batch
// that the disk refuses waits in memory as a refused single write does, and is written together
// later. A batch begun while another is open joins it, and the outermost one writes. It must
// end before its store.
//
//     const platform::SettingsBatch batch(settings);
//     settings.setInt(coinsKey, coins + reward);
//     settings.setInt(giftKey, gifts + 1);
class SettingsBatch {
public:
    explicit SettingsBatch(SettingsStore& store);
    ~SettingsBatch();
    SettingsBatch(const SettingsBatch&) = delete;
    SettingsBatch& operator=(const SettingsBatch&) = delete;

private:
    SettingsStore& store_;
};

}  // namespace platform
