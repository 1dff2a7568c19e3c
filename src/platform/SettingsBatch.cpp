/*
 * Ties the store's beginBatch and endBatch to a scope, so an early return still ends the batch.
 */
#include "platform/SettingsBatch.h"

#include "platform/SettingsStore.h"

namespace platform {

SettingsBatch::SettingsBatch(SettingsStore& store) : store_(store) {
    store_.beginBatch();
}

SettingsBatch::~SettingsBatch() {
    store_.endBatch();
}

}  // namespace platform
