#pragma once

#include "engine/render/Letterbox.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SubBufferCopier.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

union SDL_Event;
struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class SdlTexture;

// The render device on SDL_Renderer. Made either for a window (what players see) or offscreen
// (a software renderer on a surface, for tests and screenshots, with no display); both draw
// through the same code.
//
// A window may be resized or go fullscreen. Its frame keeps the size and so the proportions it
// had when the window opened, and is shown as large as fits in the window, centred, with black
// bars where the proportions differ (Letterbox).
class SdlRenderDevice final : public RenderDevice {
public:
    // How many pixels a window's frame is drawn with.
    enum class FrameResolution {
        // Always the frame's own: a larger window shows it scaled up. Screenshots keep the
        // frame's size, whatever the window does.
        Fixed,
        // The window's: the frame is drawn at the size it is shown at, so it stays sharp.
        Drawable,
    };

    // Where a window's top-left corner opens, in screen points.
    struct ScreenPoint {
        int x = 0;
        int y = 0;
    };
    // A frame's size in pixels.
    struct FramePixels {
        int width;
        int height;
    };

    // The least size a window can be made, in screen points.
    struct ScreenSize {
        int width = 1;
        int height = 1;
    };

    // A resizable window of that size in screen points, at the display's pixel density, so the
    // frame may hold more pixels than the points asked for; centred on the screen unless told
    // where, and no smaller than a quarter of that size unless told. Given framePixels, the
    // frame has exactly those pixels, shown in the window as large as fits (a browser's canvas,
    // whose points times its density need not make whole pixels). Null, with one log line, when
    // SDL cannot open a window or a renderer for it.
    static std::unique_ptr<SdlRenderDevice> createWindow(
        const std::string& title, int widthPoints, int heightPoints,
        FrameResolution resolution = FrameResolution::Drawable,
        std::optional<ScreenPoint> at = std::nullopt,
        std::optional<ScreenSize> smallest = std::nullopt,
        std::optional<FramePixels> framePixels = std::nullopt);
    // A frame of that many pixels in memory. Needs no SDL subsystem. Null, with one log line,
    // when SDL cannot make it.
    static std::unique_ptr<SdlRenderDevice> createOffscreen(int widthPixels, int heightPixels);

    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    // The window, for the desktop event loop; null offscreen.
    SDL_Window* window() const { return window_.get(); }

    // Takes in a change of the window's size; every frame begins with it too. Does nothing
    // offscreen, or while the window has no area (minimised). The caller asks for a redraw.
    void fitToDrawable();
    // The frame's place in the window's drawable pixels (offscreen: the frame itself).
    const Letterbox& letterbox() const { return letterbox_; }
    // Drawable pixels per window coordinate, the unit of mouse positions (above 1 on a
    // high-density screen); 1 offscreen.
    float drawablePixelsPerWindowUnit() const;
    // What the bars beside the frame are painted with: black unless told. A see-through colour
    // lets what lies behind a window with a see-through surface show there (a browser page's
    // own colours around the canvas).
    void setBarColour(Color4B colour) { barColour_ = colour; }
    // The picture the window's title bar and task bar show; false, with one log line, when SDL
    // cannot make it (an empty picture) or there is no window.
    bool setWindowIcon(const Image& picture);
    // Between a window and the whole screen; false, with one log line, when SDL cannot.
    bool toggleFullscreen();
    bool isFullscreen() const;

    // The browser took the window's GL context away and has given it back, empty: the window
    // and its renderer are made anew, every texture still held is uploaded again from its
    // pixel source (one made without a source shows nothing from now on), and the next frame is
    // drawn whole. False, with one log line, when the window cannot be made again.
    bool reopenAfterLostContext();
    // Returns once the GPU has drawn every command given so far (it reads a pixel back).
    void waitUntilDrawn();

    int frameWidth() const override { return width_; }
    int frameHeight() const override { return height_; }
    float frameDensity() const override { return density_; }
    std::shared_ptr<Texture> createTexture(const Image& image) override;
    std::shared_ptr<Texture> createRestorableTexture(const Image& image,
                                                     PixelSource source) override;
    void beginFrame(Color4B clear) override;
    void endFrame() override;
    // A window's frame is kept, unless SDL draws it in software: its software renderer copies
    // a stretched picture cut by a clip with other pixels than the same picture whole, so a
    // partly redrawn frame would not be the same picture.
    bool keepsFrames() const override { return keepsFrames_; }
    bool beginFrameOverLast() override;
    void clearRect(const PixelRect& framePixels, Color4B clear) override;
    void drawTexturedQuad(const Texture& texture, const TexturedVertex (&corners)[4], Color4B tint,
                          BlendMode blend = BlendMode::Alpha) override;
    void drawConvexPolygon(std::span<const Vec2> framePixels, Color4B fill) override;
    void drawLine(Vec2 fromPixel, Vec2 toPixel, float widthPixels, Color4B colour) override;
    void pushClip(const Rect& framePixelRect) override;
    void popClip() override;
    std::optional<Image> readPixels() override;

private:
    SdlRenderDevice();
    bool openWindow();
    // A static texture of the picture, or null with one log line.
    SDL_Texture* uploadTexture(const Image& image);
    // Into the window itself or into the frame texture, as the window's shape allows; false,
    // with one log line, when the texture is needed and cannot be made.
    bool chooseWhereToDraw();
    bool makeFrameTexture(int widthPixels, int heightPixels);
    // Hears every event SDL queues: when the window lost what it showed (uncovered, shown
    // again), the next frame shows it all, however little of it changed.
    static int noteLostPicture(void* device, SDL_Event* event);
    // Where the frame lands in the window's drawable pixels.
    PixelRect shownViewport() const;
    bool canShowOnlyChanges(const PixelRect& viewport) const;
    void copyWholeFrame(const PixelRect& viewport);
    void showWhole(const PixelRect& viewport);
    void showChanges(const PixelRect& viewport);
    // Draws into the frame, unclipped, once it has been fitted to the window.
    void startDrawing();
    void applyClip();
    void fillTriangleFan(const std::vector<SDL_Vertex>& vertices);

    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_{nullptr, nullptr};
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface_{nullptr, nullptr};
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer_{nullptr, nullptr};
    // The window draws into this texture and copies it to the screen, so that the last frame
    // can still be read back after it has been shown, and so that it can land anywhere in the
    // window; null while it draws into the window itself.
    std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)> frame_{nullptr, nullptr};
    // The window's buffer keeps its picture between frames (WindowBuffer), and the frame is
    // drawn straight into it now.
    bool windowKeepsPicture_ = false;
    bool drawsIntoWindow_ = false;
    bool ownsVideoSubsystem_ = false;
    // What the window opens with, again after a lost context.
    std::string title_;
    int widthPoints_ = 0;
    int heightPoints_ = 0;
    std::optional<ScreenPoint> at_;
    ScreenSize smallest_;
    // The window's textures still held, each with where its pixels can be had again.
    struct Restorable {
        std::weak_ptr<SdlTexture> texture;
        PixelSource source;
    };
    std::vector<Restorable> restorable_;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
    FrameResolution resolution_ = FrameResolution::Fixed;
    int width_ = 0;
    int height_ = 0;
    // The frame as drawn: its pixels, and their number per frame pixel.
    int drawnWidth_ = 0;
    int drawnHeight_ = 0;
    float density_ = 1;
    Letterbox letterbox_{Size{}};
    Color4B barColour_{0, 0, 0, 255};
    std::vector<PixelRect> clips_;
    // The frame holds the picture of the last frame drawn: false until one is, and again when
    // a resized window's frame is made anew.
    bool holdsPicture_ = false;
    bool keepsFrames_ = false;
    // Where GLX copies part of a buffer, a frame that changed a little shows only the
    // rectangles it cleared and drew again; null where the window swaps whole frames.
    std::unique_ptr<SubBufferCopier> subBufferCopier_;
    // This frame's cleared rectangles, and whether it was drawn whole.
    std::vector<PixelRect> redrawn_;
    bool drawnWhole_ = false;
    // The back buffer holds the last frame shown, with its bars: true after parts were shown,
    // false after a swap, which leaves the back buffer undefined.
    bool backBufferHoldsFrame_ = false;
    bool showWholeNext_ = false;
};

}  // namespace engine
