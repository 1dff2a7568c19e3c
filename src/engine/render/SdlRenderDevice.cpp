#include "engine/render/SdlRenderDevice.h"

#include "engine/base/Log.h"
#include "engine/render/SdlSurface.h"
#include "engine/render/SdlTexture.h"
#include "engine/render/WindowBuffer.h"

#include <SDL.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string_view>

namespace engine {

namespace {

// A window cannot be made smaller than this part of the size it opened at.
constexpr int kSmallestWindowPart = 4;

SDL_Color toSdl(Color4B c) {
    return {c.r, c.g, c.b, c.a};
}

SDL_BlendMode toSdl(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

SDL_Rect toSdl(const PixelRect& r) {
    return {r.x, r.y, r.w, r.h};
}

// Polygons and lines have no texture and leave texCoord at its default.
SDL_Vertex vertex(Vec2 framePixel, SDL_Color colour, Vec2 texCoord = {}) {
    return {{framePixel.x, framePixel.y}, colour, {texCoord.x, texCoord.y}};
}

// True when the picture's horizontal runs vertically in the frame (a frame stored turned, or a
// node turned a quarter).
bool swapsAxes(const TexturedVertex (&corners)[4]) {
    // The top edge, corner 0 to corner 1, is compared in both spaces. For a frame stored turned on
    // an upright node it is (30, 0) in the frame and (0, 30) in the texture, so the axes differ.
    // If the node is turned a quarter as well, both edges are vertical and the answer is false.
    const Vec2 frameEdge = corners[1].framePixel - corners[0].framePixel;
    const Vec2 textureEdge = corners[1].texturePixel - corners[0].texturePixel;
    const bool frameHorizontal = std::fabs(frameEdge.x) >= std::fabs(frameEdge.y);
    const bool textureHorizontal = std::fabs(textureEdge.x) >= std::fabs(textureEdge.y);
    return frameHorizontal != textureHorizontal;
}

// Call this straight after the SDL call that failed, since SDL_GetError gives the latest error and
// another SDL call may replace it.
void logSdlFailure(const std::string& what) {
    log("SdlRenderDevice: " + what + ": " + SDL_GetError());
}

// Copies 32-bit RGBA rows (any pitch) into an Image.
Image imageFromRows(const void* pixels, int pitch, int width, int height) {
    Image image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    copyRows(pixels, pitch, image);
    return image;
}

}  // namespace

SdlRenderDevice::SdlRenderDevice() = default;

SdlRenderDevice::~SdlRenderDevice() {
    // Textures still held elsewhere stop touching SDL before the renderer frees them all.
    alive_.reset();
    if (window_) SDL_DelEventWatch(&SdlRenderDevice::noteLostPicture, this);
    subBufferCopier_.reset();
    frame_.reset();
    renderer_.reset();
    surface_.reset();
    window_.reset();
    if (ownsVideoSubsystem_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::createWindow(
    const std::string& title, int widthPoints, int heightPoints, FrameResolution resolution,
    std::optional<ScreenPoint> at, std::optional<ScreenSize> smallest,
    std::optional<FramePixels> framePixels) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logSdlFailure("no video for a window");
        return nullptr;
    }
    std::unique_ptr<SdlRenderDevice> device(new SdlRenderDevice());
    device->ownsVideoSubsystem_ = true;
    device->resolution_ = resolution;
    device->title_ = title;
    device->widthPoints_ = widthPoints;
    device->heightPoints_ = heightPoints;
    device->at_ = at;
    device->smallest_ =
        smallest.value_or(ScreenSize{std::max(1, widthPoints / kSmallestWindowPart),
                                     std::max(1, heightPoints / kSmallestWindowPart)});
    if (!device->openWindow()) return nullptr;
    SDL_AddEventWatch(&SdlRenderDevice::noteLostPicture, device.get());
    int drawableWidth = 0;
    int drawableHeight = 0;
    if (SDL_GetRendererOutputSize(device->renderer_.get(), &drawableWidth, &drawableHeight) != 0) {
        logSdlFailure("cannot read the window's pixel size");
        return nullptr;
    }
    device->width_ = framePixels ? framePixels->width : drawableWidth;
    device->height_ = framePixels ? framePixels->height : drawableHeight;
    device->drawnWidth_ = device->width_;
    device->drawnHeight_ = device->height_;
    device->letterbox_ =
        Letterbox(Size(static_cast<float>(device->width_), static_cast<float>(device->height_)),
                  Size(static_cast<float>(drawableWidth), static_cast<float>(drawableHeight)));
    if (!device->chooseWhereToDraw()) return nullptr;
    SDL_ShowWindow(device->window_.get());
    return device;
}

bool SdlRenderDevice::openWindow() {
    window_ = {SDL_CreateWindow(title_.c_str(), at_ ? at_->x : SDL_WINDOWPOS_CENTERED,
                                at_ ? at_->y : SDL_WINDOWPOS_CENTERED, widthPoints_, heightPoints_,
                                SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE),
               SDL_DestroyWindow};
    if (!window_) {
        logSdlFailure("cannot open a window");
        return false;
    }
    // Set while the window is hidden: X11 puts a window back where it opened when its least size
    // changes, which would undo a move the player made once it is shown.
    SDL_SetWindowMinimumSize(window_.get(), smallest_.width, smallest_.height);
    renderer_ = {SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_TARGETTEXTURE),
                 SDL_DestroyRenderer};
    if (!renderer_) {
        logSdlFailure("cannot make a renderer for the window");
        return false;
    }
    SDL_RendererInfo info;
    keepsFrames_ = SDL_GetRendererInfo(renderer_.get(), &info) == 0 &&
                   (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    if (keepsFrames_ && std::string_view(info.name) == "opengl") {
        subBufferCopier_ = SubBufferCopier::forCurrentContext(window_.get());
    }
    windowKeepsPicture_ = keepsFrames_ && WindowBuffer::keptBetweenFrames();
    return true;
}

// The window and its renderer are made again, as the renderer's context is new (SDL keeps no
// way to tell its renderer that its GL objects are gone), and every texture still held is
// uploaded again from where its pixels came from.
bool SdlRenderDevice::reopenAfterLostContext() {
    if (!window_) return false;
    std::erase_if(restorable_, [](const Restorable& r) { return r.texture.expired(); });
    for (const Restorable& r : restorable_) r.texture.lock()->replace(nullptr);
    subBufferCopier_.reset();
    frame_.reset();
    renderer_.reset();
    window_.reset();
    drawsIntoWindow_ = false;
    holdsPicture_ = false;
    showWholeNext_ = true;
    backBufferHoldsFrame_ = false;
    if (!openWindow()) return false;
    fitToDrawable();
    if (!chooseWhereToDraw()) return false;
    int restored = 0;
    for (const Restorable& r : restorable_) {
        const std::optional<Image> pixels = r.source ? r.source() : std::nullopt;
        SDL_Texture* const texture = pixels ? uploadTexture(*pixels) : nullptr;
        r.texture.lock()->replace(texture);
        restored += texture ? 1 : 0;
    }
    log("SdlRenderDevice: the window was made again with " + std::to_string(restored) + " of " +
        std::to_string(restorable_.size()) + " textures");
    return true;
}

void SdlRenderDevice::waitUntilDrawn() {
    std::uint32_t pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer_.get(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

int SdlRenderDevice::noteLostPicture(void* device, SDL_Event* event) {
    auto* const self = static_cast<SdlRenderDevice*>(device);
    if (event->type != SDL_WINDOWEVENT ||
        event->window.windowID != SDL_GetWindowID(self->window_.get())) {
        return 0;
    }
    switch (event->window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            self->showWholeNext_ = true;
            break;
        default:
            break;
    }
    return 0;
}

// Straight into the window where its buffer keeps the picture and the frame fills it pixel for
// pixel: no texture to copy over the whole window each frame, and no switch of render target
// (which costs the browser a round trip to the GPU). Otherwise into the frame texture.
bool SdlRenderDevice::chooseWhereToDraw() {
    const Size drawable = letterbox_.drawable();
    const PixelRect whole{0, 0, static_cast<int>(drawable.width),
                          static_cast<int>(drawable.height)};
    const bool intoWindow = windowKeepsPicture_ && shownViewport() == whole &&
                            whole.w == drawnWidth_ && whole.h == drawnHeight_;
    if (intoWindow != drawsIntoWindow_) holdsPicture_ = false;
    drawsIntoWindow_ = intoWindow;
    if (drawsIntoWindow_) {
        frame_.reset();
        SDL_SetRenderTarget(renderer_.get(), nullptr);
        return true;
    }
    if (!frame_ && !makeFrameTexture(drawnWidth_, drawnHeight_)) return false;
    SDL_SetRenderTarget(renderer_.get(), frame_.get());
    return true;
}

bool SdlRenderDevice::makeFrameTexture(int widthPixels, int heightPixels) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_TARGET, widthPixels, heightPixels);
    if (!texture) {
        logSdlFailure("cannot make a frame texture of " + std::to_string(widthPixels) + "x" +
                      std::to_string(heightPixels));
        return false;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    frame_ = {texture, SDL_DestroyTexture};
    holdsPicture_ = false;
    drawnWidth_ = widthPixels;
    drawnHeight_ = heightPixels;
    density_ = static_cast<float>(widthPixels) / static_cast<float>(width_);
    return true;
}

void SdlRenderDevice::fitToDrawable() {
    if (!window_) return;
    int width = 0;
    int height = 0;
    // While the frame is the target, SDL gives the frame's size instead of the window's.
    SDL_Texture* const target = SDL_GetRenderTarget(renderer_.get());
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    const bool measured = SDL_GetRendererOutputSize(renderer_.get(), &width, &height) == 0;
    SDL_SetRenderTarget(renderer_.get(), target);
    if (!measured || width <= 0 || height <= 0) return;
    const Letterbox fitted(letterbox_.frame(),
                           Size(static_cast<float>(width), static_cast<float>(height)));
    if (fitted == letterbox_) return;
    letterbox_ = fitted;
    showWholeNext_ = true;
    if (backBufferHoldsFrame_) {
        // Mesa's software GLX takes in a window's new size only at a swap, and none has come
        // since parts were last shown: a swap now, of the picture the window already shows,
        // lets the next frame be drawn at the new size.
        SDL_RenderPresent(renderer_.get());
        backBufferHoldsFrame_ = false;
    }
    // A window drawn into directly lost its picture with its new size.
    if (drawsIntoWindow_) holdsPicture_ = false;
    if (resolution_ == FrameResolution::Drawable) {
        const int drawnWidth = std::max(1, static_cast<int>(fitted.viewport().size.width));
        const int drawnHeight = std::max(1, static_cast<int>(fitted.viewport().size.height));
        // The frame drawn so far stays in use if a texture of the new size cannot be had.
        if (drawnWidth != drawnWidth_ || drawnHeight != drawnHeight_) {
            makeFrameTexture(drawnWidth, drawnHeight);
        }
    }
    chooseWhereToDraw();
}

// Converts window units, which SDL_GetWindowSize reports, to drawable pixels: 1920 pixels over 960
// units gives 2. The pixel width comes from the letterbox, so it is as recent as the last fit.
float SdlRenderDevice::drawablePixelsPerWindowUnit() const {
    if (!window_) return 1;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    return width > 0 ? letterbox_.drawable().width / static_cast<float>(width) : 1.0f;
}

bool SdlRenderDevice::setWindowIcon(const Image& picture) {
    if (!window_ || picture.empty()) {
        log("SdlRenderDevice: no window icon without a window and a picture");
        return false;
    }
    // SDL copies the pixels, so the surface only borrows them.
    const SdlSurfacePtr surface{SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint8_t*>(picture.rgba.data()), picture.width, picture.height, 32,
        picture.width * 4, SDL_PIXELFORMAT_RGBA32)};
    if (!surface) {
        logSdlFailure("cannot make the window icon");
        return false;
    }
    SDL_SetWindowIcon(window_.get(), surface.get());
    return true;
}

bool SdlRenderDevice::isFullscreen() const {
    // SDL's desktop fullscreen flag contains the SDL_WINDOW_FULLSCREEN bit, so this test covers
    // both kinds of fullscreen.
    return window_ && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool SdlRenderDevice::toggleFullscreen() {
    if (!window_) return false;
    // The mode is asked of the window each time and not remembered here. The new size reaches the
    // letterbox at the next beginFrame.
    const Uint32 mode = isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window_.get(), mode) != 0) {
        logSdlFailure(mode ? "cannot go fullscreen" : "cannot leave fullscreen");
        return false;
    }
    return true;
}

// Needs neither a window nor the video subsystem. window_ and frame_ stay null, and that is how
// the other methods tell the two kinds apart: fitToDrawable returns at once, endFrame only flushes
// and readPixels reads the surface.
std::unique_ptr<SdlRenderDevice> SdlRenderDevice::createOffscreen(int widthPixels,
                                                                  int heightPixels) {
    if (widthPixels <= 0 || heightPixels <= 0) {
        log("SdlRenderDevice: an offscreen frame needs a positive size, not " +
            std::to_string(widthPixels) + "x" + std::to_string(heightPixels));
        return nullptr;
    }
    std::unique_ptr<SdlRenderDevice> device(new SdlRenderDevice());
    device->surface_ = {
        SDL_CreateRGBSurfaceWithFormat(0, widthPixels, heightPixels, 32, SDL_PIXELFORMAT_RGBA32),
        SDL_FreeSurface};
    if (!device->surface_) {
        logSdlFailure("cannot make an offscreen frame of " + std::to_string(widthPixels) + "x" +
                      std::to_string(heightPixels));
        return nullptr;
    }
    device->renderer_ = {SDL_CreateSoftwareRenderer(device->surface_.get()), SDL_DestroyRenderer};
    if (!device->renderer_) {
        logSdlFailure("cannot make the offscreen renderer");
        return nullptr;
    }
    // Set by hand because no makeFrameTexture runs here; the drawn size equals the frame size for
    // good.
    device->width_ = widthPixels;
    device->height_ = heightPixels;
    device->drawnWidth_ = widthPixels;
    device->drawnHeight_ = heightPixels;
    device->letterbox_ =
        Letterbox(Size(static_cast<float>(widthPixels), static_cast<float>(heightPixels)));
    return device;
}

std::shared_ptr<Texture> SdlRenderDevice::createTexture(const Image& image) {
    return createRestorableTexture(image, {});
}

std::shared_ptr<Texture> SdlRenderDevice::createRestorableTexture(const Image& image,
                                                                  PixelSource source) {
    if (image.empty()) {
        log("SdlRenderDevice: cannot make a texture of an empty picture");
        return nullptr;
    }
    SDL_Texture* const texture = uploadTexture(image);
    if (!texture) return nullptr;
    auto shared = std::make_shared<SdlTexture>(texture, image.width, image.height, alive_);
    if (window_) {
        std::erase_if(restorable_, [](const Restorable& r) { return r.texture.expired(); });
        restorable_.push_back({shared, std::move(source)});
    }
    return shared;
}

SDL_Texture* SdlRenderDevice::uploadTexture(const Image& image) {
    SDL_Texture* texture = SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (!texture) {
        logSdlFailure("cannot make a texture of " + std::to_string(image.width) + "x" +
                      std::to_string(image.height));
        return nullptr;
    }
    if (SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4) != 0) {
        logSdlFailure("cannot upload a texture");
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

void SdlRenderDevice::beginFrame(Color4B clear) {
    fitToDrawable();
    startDrawing();
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_.get(), clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_.get());
    holdsPicture_ = true;
    drawnWhole_ = true;
}

bool SdlRenderDevice::beginFrameOverLast() {
    fitToDrawable();
    if (!holdsPicture_) return false;
    startDrawing();
    return true;
}

void SdlRenderDevice::startDrawing() {
    if (frame_ && !drawsIntoWindow_) SDL_SetRenderTarget(renderer_.get(), frame_.get());
    redrawn_.clear();
    drawnWhole_ = false;
    clips_.clear();
    SDL_RenderSetClipRect(renderer_.get(), nullptr);
}

void SdlRenderDevice::clearRect(const PixelRect& framePixels, Color4B clear) {
    const SDL_Rect rect{framePixels.x, framePixels.y, framePixels.w, framePixels.h};
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_.get(), clear.r, clear.g, clear.b, clear.a);
    SDL_RenderFillRect(renderer_.get(), &rect);
    const PixelRect drawn = framePixels.intersection({0, 0, drawnWidth_, drawnHeight_});
    if (drawn == PixelRect{0, 0, drawnWidth_, drawnHeight_}) drawnWhole_ = true;
    redrawn_.push_back(drawn);
}

void SdlRenderDevice::endFrame() {
    assert(clips_.empty() && "every pushClip needs its popClip before the frame ends");
    if (!window_) {
        SDL_RenderFlush(renderer_.get());
        return;
    }
    if (drawsIntoWindow_) {
        SDL_RenderPresent(renderer_.get());
        showWholeNext_ = false;
        return;
    }
    SDL_SetRenderTarget(renderer_.get(), nullptr);
    const PixelRect viewport = shownViewport();
    if (canShowOnlyChanges(viewport)) {
        showChanges(viewport);
    } else {
        showWhole(viewport);
    }
    SDL_SetRenderTarget(renderer_.get(), frame_.get());
}

PixelRect SdlRenderDevice::shownViewport() const {
    const Rect& shown = letterbox_.viewport();
    return {static_cast<int>(shown.minX()), static_cast<int>(shown.minY()),
            static_cast<int>(shown.size.width), static_cast<int>(shown.size.height)};
}

// Parts are shown only of a frame that lands pixel for pixel in the window: a scaled part would
// blend with its neighbours differently from the whole.
bool SdlRenderDevice::canShowOnlyChanges(const PixelRect& viewport) const {
    return subBufferCopier_ && !drawnWhole_ && !showWholeNext_ && viewport.w == drawnWidth_ &&
           viewport.h == drawnHeight_;
}

// Each pass over the window's pixels costs as much as a small frame: the bars are painted only
// where there are bars, and a frame shown at its own size is copied, not filtered.
void SdlRenderDevice::copyWholeFrame(const PixelRect& viewport) {
    const Size drawable = letterbox_.drawable();
    if (viewport !=
        PixelRect{0, 0, static_cast<int>(drawable.width), static_cast<int>(drawable.height)}) {
        SDL_SetRenderDrawColor(renderer_.get(), barColour_.r, barColour_.g, barColour_.b,
                               barColour_.a);
        SDL_RenderClear(renderer_.get());
    }
    const bool ownSize = viewport.w == drawnWidth_ && viewport.h == drawnHeight_;
    SDL_SetTextureScaleMode(frame_.get(), ownSize ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    const SDL_Rect destination = toSdl(viewport);
    SDL_RenderCopy(renderer_.get(), frame_.get(), nullptr, &destination);
}

void SdlRenderDevice::showWhole(const PixelRect& viewport) {
    copyWholeFrame(viewport);
    SDL_RenderPresent(renderer_.get());
    backBufferHoldsFrame_ = false;
    showWholeNext_ = false;
}

// The window already shows the last frame, so only the rectangles drawn again reach it; the back
// buffer gets them too, or the whole frame when a swap left it undefined.
void SdlRenderDevice::showChanges(const PixelRect& viewport) {
    if (backBufferHoldsFrame_) {
        SDL_SetTextureScaleMode(frame_.get(), SDL_ScaleModeNearest);
        for (const PixelRect& part : redrawn_) {
            const SDL_Rect source = toSdl(part);
            const SDL_Rect destination = toSdl(part.movedBy(viewport.x, viewport.y));
            SDL_RenderCopy(renderer_.get(), frame_.get(), &source, &destination);
        }
    } else {
        copyWholeFrame(viewport);
    }
    SDL_RenderFlush(renderer_.get());
    const int drawableHeight = static_cast<int>(letterbox_.drawable().height);
    for (const PixelRect& part : redrawn_) {
        subBufferCopier_->show(part.movedBy(viewport.x, viewport.y), drawableHeight);
    }
    backBufferHoldsFrame_ = true;
}

void SdlRenderDevice::drawTexturedQuad(const Texture& texture, const TexturedVertex (&corners)[4],
                                       Color4B tint, BlendMode blend) {
    const auto* sdl = dynamic_cast<const SdlTexture*>(&texture);
    assert(sdl && "drawTexturedQuad needs a texture made by this device");
    // With asserts compiled out, a texture of another kind is skipped here, as is one that no
    // longer has an SDL texture.
    if (!sdl || !sdl->sdlTexture()) return;
    const SDL_Color colour = toSdl(tint);
    const Vec2 texelSize{static_cast<float>(texture.pixelWidth()),
                         static_cast<float>(texture.pixelHeight())};
    // SDL wants texture coordinates from 0 to 1: pixel 32 of a texture 128 wide becomes 0.25.
    const auto toVertex = [&](Vec2 framePixel, Vec2 texturePixel) {
        return vertex(framePixel, colour,
                      {texturePixel.x / texelSize.x, texturePixel.y / texelSize.y});
    };
    // Corners 1 to 4 are the quad's; slot 0 holds its centre when the centre is needed.
    SDL_Vertex vertices[5];
    for (int i = 0; i < 4; ++i) {
        vertices[i + 1] = toVertex(corners[i].framePixel, corners[i].texturePixel);
    }
    static constexpr int twoTriangles[6] = {0, 1, 2, 0, 2, 3};  // counted from corner 1
    static constexpr int fourTriangles[12] = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1};
    const bool turned = swapsAxes(corners);
    if (turned) {
        // SDL's software renderer turns two triangles that make a rectangle into a rectangle
        // copy, which gets quarter-turned pictures wrong; four triangles around the centre
        // keep it on the exact path.
        Vec2 centreFrame, centreTexture;
        for (const TexturedVertex& c : corners) {
            // The mean of the four corners, a quarter of each, taken in the frame and in the
            // texture so that the centre shows the right texel.
            centreFrame += c.framePixel * 0.25f;
            centreTexture += c.texturePixel * 0.25f;
        }
        vertices[0] = toVertex(centreFrame, centreTexture);
    }
    // Two triangles start at slot 1 and so never read slot 0, which is unset in that case. Four
    // triangles start at slot 0, the shared centre.
    const SDL_Vertex* first = turned ? vertices : vertices + 1;
    const int* indices = turned ? fourTriangles : twoTriangles;
    const int indexCount = turned ? 12 : 6;
    // The blend mode is a property of the SDL texture and would persist, so an additive quad would
    // otherwise affect the next ordinary one.
    SDL_SetTextureBlendMode(sdl->sdlTexture(), toSdl(blend));
    SDL_RenderGeometry(renderer_.get(), sdl->sdlTexture(), first, turned ? 5 : 4, indices,
                       indexCount);
}

// Splits a convex outline into triangles that share vertex 0; a concave one would be filled
// wrongly. Five vertices give (0,1,2), (0,2,3) and (0,3,4), which is (5 - 2) * 3 = 9 indices.
// Fewer than three vertices enclose nothing and draw nothing.
void SdlRenderDevice::fillTriangleFan(const std::vector<SDL_Vertex>& vertices) {
    if (vertices.size() < 3) return;
    std::vector<int> indices;
    indices.reserve((vertices.size() - 2) * 3);
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
        indices.insert(indices.end(), {0, i, i + 1});
    }
    // Geometry without a texture uses the renderer's blend mode, which beginFrame leaves at none;
    // without this line translucent fills would overwrite what is below.
    SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_.get(), nullptr, vertices.data(), static_cast<int>(vertices.size()),
                       indices.data(), static_cast<int>(indices.size()));
}

void SdlRenderDevice::drawConvexPolygon(std::span<const Vec2> framePixels, Color4B fill) {
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(framePixels.size());
    for (const Vec2& p : framePixels) vertices.push_back(vertex(p, toSdl(fill)));
    fillTriangleFan(vertices);
}

void SdlRenderDevice::drawLine(Vec2 fromPixel, Vec2 toPixel, float widthPixels, Color4B colour) {
    const Vec2 along = toPixel - fromPixel;
    const float length = along.length();
    // A line of no length has no direction, and the division below would be by zero.
    if (length <= 0 || widthPixels <= 0) return;
    // Perpendicular to the line and half its width long. From (0, 0) to (10, 0) with width 4 the
    // factor is 4 / 2 / 10 = 0.2 and side is (0, 2), so the quad reaches 2 pixels to either side.
    // The ends are not extended.
    const Vec2 side = Vec2{-along.y, along.x} * (widthPixels / 2 / length);
    const SDL_Color c = toSdl(colour);
    fillTriangleFan({vertex(fromPixel + side, c), vertex(toPixel + side, c),
                     vertex(toPixel - side, c), vertex(fromPixel - side, c)});
}

void SdlRenderDevice::pushClip(const Rect& framePixelRect) {
    const PixelRect clip = PixelRect::covering(framePixelRect);
    clips_.push_back(clips_.empty() ? clip : clip.intersection(clips_.back()));
    applyClip();
}

void SdlRenderDevice::popClip() {
    assert(!clips_.empty() && "popClip needs a pushClip before it");
    // The entry underneath is already a finished intersection, so applying it again restores the
    // outer clip.
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void SdlRenderDevice::applyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_.get(), nullptr);
        return;
    }
    const PixelRect& clip = clips_.back();
    // SDL reads a clip of no area as "no clip", so an empty one is a pixel outside the frame.
    const SDL_Rect rect = clip.w > 0 && clip.h > 0 ? SDL_Rect{clip.x, clip.y, clip.w, clip.h}
                                                   : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_.get(), &rect);
}

std::optional<Image> SdlRenderDevice::readPixels() {
    if (surface_) {
        SDL_RenderFlush(renderer_.get());
        if (SDL_LockSurface(surface_.get()) != 0) {
            logSdlFailure("cannot read the offscreen frame");
            return std::nullopt;
        }
        Image image = imageFromRows(surface_->pixels, surface_->pitch, width_, height_);
        SDL_UnlockSurface(surface_.get());
        return image;
    }
    if (!drawsIntoWindow_) SDL_SetRenderTarget(renderer_.get(), frame_.get());
    std::vector<std::uint8_t> rows(static_cast<std::size_t>(drawnWidth_) * drawnHeight_ * 4);
    if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, rows.data(),
                             drawnWidth_ * 4) != 0) {
        logSdlFailure("cannot read the window's frame");
        return std::nullopt;
    }
    return imageFromRows(rows.data(), drawnWidth_ * 4, drawnWidth_, drawnHeight_);
}

}  // namespace engine
