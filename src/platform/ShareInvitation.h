#pragma once

#include <string>

namespace platform {

class DeviceLanguage;

// The text the game shares, in Chinese for a Chinese device and in English otherwise.
std::string shareInvitation(const DeviceLanguage& language);

}  // namespace platform
