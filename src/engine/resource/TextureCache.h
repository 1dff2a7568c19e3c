#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class FileUtils;
class RenderDevice;
class Texture;

// Pictures of the asset tree, decoded and uploaded once, shared while anyone holds them. A
// picture that nobody holds any more is freed; the next request loads it again.
class TextureCache {
public:
    TextureCache(const FileUtils& files, RenderDevice& device);
    ~TextureCache();

    // The picture at a path of the asset tree (PNG or JPEG), or null with one log line naming
    // the file when it is missing or cannot be decoded.
    std::shared_ptr<Texture> texture(std::string_view path);
    // Pictures currently loaded, for tests and the memory benchmark.
    std::size_t loadedCount() const;

private:
    const FileUtils& files_;
    RenderDevice& device_;
    std::unordered_map<std::string, std::weak_ptr<Texture>> loaded_;
};

}  // namespace engine
