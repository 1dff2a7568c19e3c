#include "engine/resource/SpriteFrameCache.h"

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/resource/FileUtils.h"
#include "engine/resource/PropertyList.h"
#include "engine/resource/SpriteFrame.h"
#include "engine/resource/TextureCache.h"

#include <algorithm>
#include <filesystem>

namespace engine {

namespace {

// Gives different spellings of a path one key: "ui/../ui/a.plist" and "ui/a.plist" count as the
// same sheet.
std::string normalised(std::string_view path) {
    return std::filesystem::path(std::string(path)).lexically_normal().generic_string();
}

// The sheet's picture, named relative to the plist's folder; a sheet without a name uses the
// picture beside the plist with the same stem. Some tools name it only as realTextureFileName.
std::string picturePathOf(std::string_view plistPath, const ValueMap& metadata) {
    // "sheets/hero.plist" without any picture name leads to "sheets/hero.png".
    const std::filesystem::path plist{std::string(plistPath)};
    std::string name = valueFor(metadata, "textureFileName").asString();
    if (name.empty()) name = valueFor(metadata, "realTextureFileName").asString();
    if (name.empty()) name = plist.stem().string() + ".png";
    return (plist.parent_path() / name).lexically_normal().generic_string();
}

SpriteFrame readFormat2(const ValueMap& frame) {
    SpriteFrame result;
    result.rect = parseRect(valueFor(frame, "frame").asString());
    result.rotated = valueFor(frame, "rotated").asBool();
    result.offset = parsePoint(valueFor(frame, "offset").asString());
    result.originalSize = parseSize(valueFor(frame, "sourceSize").asString());
    return result;
}

// Format 3 can give the size separately. A spriteSize, when present, replaces the size in
// textureRect: "{{2,3},{10,20}}" with "{8,20}" gives a rectangle at 2, 3 of 8 by 20. Without it
// the rectangle's own size stays.
SpriteFrame readFormat3(const ValueMap& frame) {
    SpriteFrame result;
    result.rect = parseRect(valueFor(frame, "textureRect").asString());
    const Value& spriteSize = valueFor(frame, "spriteSize");
    if (!spriteSize.isNull()) result.rect.size = parseSize(spriteSize.asString());
    result.rotated = valueFor(frame, "textureRotated").asBool();
    result.offset = parsePoint(valueFor(frame, "spriteOffset").asString());
    result.originalSize = parseSize(valueFor(frame, "spriteSourceSize").asString());
    return result;
}

}  // namespace

SpriteFrameCache::SpriteFrameCache(const FileUtils& files, TextureCache& textures)
    : files_(files), textures_(textures) {}

SpriteFrameCache::~SpriteFrameCache() = default;

bool SpriteFrameCache::addSpriteFramesWithFile(std::string_view plistPath) {
    const std::string sheetKey = normalised(plistPath);
    // A sheet already recorded is not read again, so names that a later sheet has taken over are
    // not taken back.
    if (loadedSheets_.contains(sheetKey)) return true;

    const auto plist = loadPropertyList(files_, plistPath);
    if (!plist) return false;
    const ValueMap& metadata = valueFor(*plist, "metadata").asMap();
    const int format = valueFor(metadata, "format").asInt();
    // A plist that did not parse is an empty map, whose format reads as 0, so it is refused here
    // too.
    if (format != 2 && format != 3) {
        log("SpriteFrameCache: " + std::string(plistPath) + " has sheet format " +
            std::to_string(format) + ", only 2 and 3 are read");
        return false;
    }
    const std::shared_ptr<Texture> texture = textures_.texture(picturePathOf(plistPath, metadata));
    if (!texture) return false;

    // The record is made only after the plist, format and picture have passed, so a sheet that
    // failed can be tried again.
    LoadedSheet& sheet = loadedSheets_[sheetKey];
    sheet.picture = texture;
    for (const auto& [name, entry] : valueFor(*plist, "frames").asMap()) {
        const ValueMap& fields = entry.asMap();
        SpriteFrame frame = format == 2 ? readFormat2(fields) : readFormat3(fields);
        frame.texture = texture;
        frame.name = name;
        // The name and its aliases share one frame object; removeUnusedSpriteFrames depends on
        // this when it compares holders with entries.
        auto shared = std::make_shared<const SpriteFrame>(std::move(frame));
        // A name already present is taken over by this sheet, while whoever holds the older frame
        // keeps it.
        frames_.insert_or_assign(name, shared);
        sheet.names.push_back(name);
        for (const Value& alias : valueFor(fields, "aliases").asArray()) {
            frames_.insert_or_assign(alias.asString(), shared);
            sheet.names.push_back(alias.asString());
        }
    }
    return true;
}

// Null when the name is unknown. The returned pointer keeps the frame, and through it the texture,
// alive after the cache lets go.
std::shared_ptr<const SpriteFrame> SpriteFrameCache::spriteFrame(std::string_view name) const {
    const auto found = frames_.find(std::string(name));
    return found == frames_.end() ? nullptr : found->second;
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // A frame is held elsewhere when more hold it than its own entries here (name and aliases).
    std::unordered_map<const SpriteFrame*, long> entries;
    for (const auto& [name, frame] : frames_) ++entries[frame.get()];
    const auto heldElsewhere = [&entries](const std::shared_ptr<const SpriteFrame>& frame) {
        return frame.use_count() > entries[frame.get()];
    };
    // The sheet's own frames: a name a later sheet took over belongs to that sheet.
    const auto framesOf = [this](const LoadedSheet& sheet) {
        const std::shared_ptr<Texture> picture = sheet.picture.lock();
        std::vector<std::string> names;
        for (const std::string& name : sheet.names) {
            const auto found = frames_.find(name);
            if (found != frames_.end() && found->second->texture == picture) names.push_back(name);
        }
        return names;
    };
    // Sheets go whole: a screen may still ask by name for a frame of a sheet it shows.
    std::erase_if(loadedSheets_, [&](const auto& entry) {
        const std::vector<std::string> names = framesOf(entry.second);
        if (std::any_of(names.begin(), names.end(),
                        [&](const std::string& name) { return heldElsewhere(frames_.at(name)); })) {
            return false;
        }
        for (const std::string& name : names) frames_.erase(name);
        return true;
    });
}

// Both maps are emptied so that every sheet can be loaded again; frames held elsewhere live on
// with their holders.
void SpriteFrameCache::clear() {
    frames_.clear();
    loadedSheets_.clear();
}

}  // namespace engine
