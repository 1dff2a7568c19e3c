#pragma once

#include "platform/SettingEntry.h"

#include <optional>
#include <string_view>

namespace pl::keys {

// The type the game stores under a key of its saved progress, or nothing for a key the game
// never stores: how a progress file brought from elsewhere is told apart from another
// program's.
std::optional<platform::SettingType> storedTypeOf(std::string_view key);

}  // namespace pl::keys
