#pragma once

#include "host/CommandLine.h"
#include "platform/Services.h"

#include <filesystem>

namespace host {

// The platform's services as the options ask for them (from the command line, or from the
// page's query in the browser), with the saved progress in dataDir and the sounds found in the
// asset tree at assetsDir.
platform::ServicesOptions servicesOptions(const Options& options,
                                          const std::filesystem::path& dataDir,
                                          const std::filesystem::path& assetsDir);

}  // namespace host
