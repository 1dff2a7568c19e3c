#pragma once

#include "platform/SettingEntry.h"

#include <optional>
#include <string>
#include <string_view>

namespace pl::keys {

// The type the game stores under a key of its saved progress, or nothing for a key the game
// never stores: how a progress file brought from elsewhere is told apart from another
// program's. Any length of key is answered at the same small cost per character.
std::optional<platform::SettingType> storedTypeOf(std::string_view key);

// Empty when the game stores such a setting: a key of its own, of its type, with a value in
// the range the game keeps. Otherwise what is wrong with it, to tell the player.
std::string whyNotStored(const platform::SettingEntry& entry);

}  // namespace pl::keys
