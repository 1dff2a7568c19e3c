#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils;
class Texture;
class TextureCache;
struct SpriteFrame;

// The shared index of named frames from sprite sheets (property-list sheets, formats 2 and 3).
class SpriteFrameCache {
public:
    SpriteFrameCache(const FileUtils& files, TextureCache& textures);
    ~SpriteFrameCache();

    // Loads every frame of the sheet described by a plist of the asset tree (once; later calls
    // for the same sheet do nothing). False, with one log line, when the plist or its picture
    // cannot be read.
    bool addSpriteFramesWithFile(std::string_view plistPath);
    // The frame of that name (or alias), or null when no loaded sheet has it.
    std::shared_ptr<const SpriteFrame> spriteFrame(std::string_view name) const;
    // Forgets each sheet none of whose frames anybody else holds, so that the pictures of
    // sheets no longer shown are freed; a sheet asked for again afterwards is read again. The
    // director calls it when a scene leaves.
    void removeUnusedSpriteFrames();
    // Forgets every frame and sheet, releasing their pictures.
    void clear();

private:
    const FileUtils& files_;
    TextureCache& textures_;
    std::unordered_map<std::string, std::shared_ptr<const SpriteFrame>> frames_;
    struct LoadedSheet {
        std::weak_ptr<Texture> picture;  // tells its frames from those of later sheets
        std::vector<std::string> names;  // of its frames and their aliases
    };
    std::unordered_map<std::string, LoadedSheet> loadedSheets_;
};

}  // namespace engine
