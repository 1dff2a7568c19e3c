#pragma once

#include <atomic>
#include <cstdint>

namespace engine {

// Pixels uploaded to a render device. Created by RenderDevice::createTexture and shared by
// every sprite that shows it; freed when the last holder lets go.
class Texture {
public:
    Texture() : serial_(nextSerial_.fetch_add(1, std::memory_order_relaxed)) {}
    virtual ~Texture() = default;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
    // Different for every texture made while the program runs, so that a texture is told apart
    // from a later one that happens to get the same address.
    std::uint64_t serial() const { return serial_; }

private:
    static inline std::atomic<std::uint64_t> nextSerial_{1};
    const std::uint64_t serial_;
};

}  // namespace engine
