// Property lists of the asset tree: the reader itself, every value read in every way, and the
// two readers built on it, particle descriptions and sprite sheets.
#include "engine/render/RenderDevice.h"
#include "engine/render/Texture.h"
#include "engine/resource/FileUtils.h"
#include "engine/resource/ParticleDescription.h"
#include "engine/resource/PropertyList.h"
#include "engine/resource/SpriteFrame.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/resource/TextureCache.h"
#include "support/TemporaryFolder.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace {

// A 1 x 1 white PNG: the sheet's picture, so that frames are read whatever the sheet says.
constexpr unsigned char kPicture[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
    0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
    0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0b, 0x49, 0x44, 0x41, 0x54, 0x78,
    0x9c, 0x63, 0xf8, 0x0f, 0x04, 0x00, 0x09, 0xfb, 0x03, 0xfd, 0xfb, 0x5e, 0x6b, 0x2b,
    0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Carries only dimensions, with no pixels behind them. Code that asks a texture for its size gets
// the size of the decoded picture, 1 by 1 for the sheet's PNG.
class PixelSizeTexture : public engine::Texture {
public:
    PixelSizeTexture(int width, int height) : width_(width), height_(height) {}
    int pixelWidth() const override { return width_; }
    int pixelHeight() const override { return height_; }

private:
    int width_;
    int height_;
};

// Sheets need textures, not drawing.
class NoDrawingDevice : public engine::RenderDevice {
public:
    int frameWidth() const override { return 540; }
    int frameHeight() const override { return 960; }
    std::shared_ptr<engine::Texture> createTexture(const engine::Image& image) override {
        return std::make_shared<PixelSizeTexture>(image.width, image.height);
    }
    void beginFrame(engine::Color4B) override {}
    void endFrame() override {}
    void drawTexturedQuad(const engine::Texture&, const engine::TexturedVertex (&)[4],
                          engine::Color4B, engine::BlendMode) override {}
    void drawConvexPolygon(std::span<const engine::Vec2>, engine::Color4B) override {}
    void drawLine(engine::Vec2, engine::Vec2, float, engine::Color4B) override {}
    void pushClip(const engine::Rect&) override {}
    void popClip() override {}
    std::optional<engine::Image> readPixels() override { return std::nullopt; }
};

struct AssetTree {
    support::TemporaryFolder folder;
    engine::FileUtils files{folder.path()};
    NoDrawingDevice device;
    engine::TextureCache textures{files, device};
    std::shared_ptr<engine::Texture> picture;

    AssetTree() {
        // The length is passed explicitly because the PNG holds zero bytes: taken as a C string it
        // would end after its first eight bytes.
        folder.write("sheet.png", {reinterpret_cast<const char*>(kPicture), sizeof kPicture});
        picture = textures.texture("sheet.png");  // held, so that no run decodes it again
    }
};

// Reads every value of the tree in every way the engine can ask for it.
void readEveryValue(const engine::ValueMap& root) {
    // A work list instead of recursion, so a deeply nested input grows the heap and not the call
    // stack.
    std::vector<const engine::Value*> pending;
    for (const auto& entry : root) pending.push_back(&entry.second);
    while (!pending.empty()) {
        // The reference is to the value itself, not to the slot in the list, so it outlasts the
        // pop below and the pushes at the end of the loop.
        const engine::Value& value = *pending.back();
        pending.pop_back();
        const std::string text = value.asString();
        engine::parseRect(text);
        engine::parsePoint(text);
        engine::parseSize(text);
        value.asInt();
        value.asFloat();
        value.asDouble();
        value.asBool();
        for (const engine::Value& element : value.asArray()) pending.push_back(&element);
        for (const auto& entry : value.asMap()) pending.push_back(&entry.second);
    }
}

// The plist must be parsed from the same text that sheet.plist holds, since the names come from
// one and the frames from the other. The frame cache is new for each call, so a frame left from an
// earlier input cannot satisfy the lookup.
void loadAsSheet(AssetTree& tree, const engine::ValueMap& plist) {
    engine::SpriteFrameCache frames(tree.files, tree.textures);
    // A refused sheet is an acceptable outcome; the names are checked only once loading succeeds.
    if (!frames.addSpriteFramesWithFile("sheet.plist")) return;
    for (const auto& entry : engine::valueFor(plist, "frames").asMap()) {
        if (!frames.spriteFrame(entry.first)) __builtin_trap();  // a loaded frame must be found
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Built on the first input and kept for the later ones, which saves making the folder and
    // decoding the picture on each run.
    static AssetTree tree;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const engine::ValueMap plist = engine::parsePropertyList(text, "fuzz input");
    readEveryValue(plist);

    // Has to come before the two loads below, which read the input back by file name.
    tree.folder.write("sheet.plist", text);
    if (const auto particles = engine::ParticleDescription::load(tree.files, "sheet.plist")) {
        particles->emissionRate();
    }
    loadAsSheet(tree, plist);
    return 0;
}
