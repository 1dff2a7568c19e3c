#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace host {

// Writes bytes as the whole of a file that scripted play was asked to make (a screenshot, a
// dump). True only once every byte was accepted and the file closed without error: a full disk
// or a device that takes nothing fails it with the reason in error.
bool writeOutputFile(const std::filesystem::path& file, std::string_view bytes, std::string& error);

}  // namespace host
