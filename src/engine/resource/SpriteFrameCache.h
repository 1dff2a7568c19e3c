#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

class FileUtils;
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
    // Forgets every frame and sheet, releasing their pictures.
    void clear();

private:
    const FileUtils& files_;
    TextureCache& textures_;
    std::unordered_map<std::string, std::shared_ptr<const SpriteFrame>> frames_;
    std::unordered_map<std::string, bool> loadedSheets_;
};

}  // namespace engine
