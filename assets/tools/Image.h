#pragma once
// Pixel buffers the generator passes between its steps: straight (not premultiplied) RGBA
// from the renderer, and palette images ready for 8-bit files.

#include <cstdint>
#include <vector>

namespace assets {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    Rgb rgb() const { return {r, g, b}; }
};

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels; // top row first

    RgbaImage() = default;
    RgbaImage(int w, int h) : width(w), height(h), pixels(std::size_t(w) * std::size_t(h)) {}
    Rgba& at(int x, int y) { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
    const Rgba& at(int x, int y) const {
        return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
    }
};

struct PaletteImage {
    int width = 0;
    int height = 0;
    std::vector<Rgb> palette;
    std::vector<std::uint8_t> indices; // top row first
};

} // namespace assets
