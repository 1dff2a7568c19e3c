#include "engine/resource/TextureCache.h"

#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/resource/FileUtils.h"
#include "engine/resource/ImageDecoder.h"

#include <algorithm>
#include <filesystem>

namespace engine {

namespace {

// "sheets/./a.png" and "sheets/a.png" are the same picture.
std::string cacheKey(std::string_view path) {
    return std::filesystem::path(std::string(path)).lexically_normal().generic_string();
}

std::optional<Image> decoded(const FileUtils& files, const std::string& path) {
    const auto bytes = files.readFile(path);
    if (!bytes) return std::nullopt;
    return ImageDecoder::decode(*bytes, path);
}

}  // namespace

TextureCache::TextureCache(const FileUtils& files, RenderDevice& device)
    : files_(files), device_(device) {}

TextureCache::~TextureCache() = default;

std::shared_ptr<Texture> TextureCache::texture(std::string_view path) {
    const std::string key = cacheKey(path);
    if (const auto found = loaded_.find(key); found != loaded_.end()) {
        if (auto held = found->second.lock()) return held;
    }
    const auto image = decoded(files_, key);
    if (!image) return nullptr;
    auto uploaded = device_.createRestorableTexture(
        *image, [&files = files_, key] { return decoded(files, key); });
    if (!uploaded) return nullptr;
    std::erase_if(loaded_, [](const auto& entry) { return entry.second.expired(); });
    loaded_[key] = uploaded;
    return uploaded;
}

std::size_t TextureCache::loadedCount() const {
    return static_cast<std::size_t>(std::count_if(
        loaded_.begin(), loaded_.end(), [](const auto& entry) { return !entry.second.expired(); }));
}

}  // namespace engine
