#include "host/PngWriter.h"

#include "engine/render/Image.h"
#include "engine/resource/PngEncoder.h"
#include "host/OutputFile.h"

#include <system_error>

namespace host {

bool writePng(const engine::Image& image, const std::filesystem::path& file, std::string& error) {
    if (image.empty()) {
        error = "no frame to save";
        return false;
    }
    const std::filesystem::path folder = file.parent_path();
    std::error_code ignored;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ignored)) {
        error = "no folder " + folder.string() + " for " + file.string();
        return false;
    }
    // Encoded in memory and then written as one file, so that a write the disk refuses fails
    // the screenshot instead of leaving it silently empty.
    std::string reason;
    const std::string png = engine::encodePng(image, reason);
    if (png.empty()) {
        error = "cannot encode " + file.string() + ": " + reason;
        return false;
    }
    return writeOutputFile(file, png, error);
}

}  // namespace host
