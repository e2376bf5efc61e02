#pragma once
// Icon (.ico), cursor (.cur) and animated-cursor (.ani) files. Each image is a DIB with a
// doubled height: the colour (XOR) rows, then the 1-bit AND mask. A mask bit of 1 with a
// black colour is transparent; with white it inverts the screen.

#include "Image.h"

#include <cstdint>
#include <span>
#include <vector>

namespace assets {

struct Hotspot {
    int x = 0;
    int y = 0;
};

struct MaskedImage {
    int width = 0;
    int height = 0;
    std::vector<Rgb> colours;       // top row first
    std::vector<std::uint8_t> mask; // 1 = screen shows through (AND bit), top row first
};

// An 8-bit DIB with a 256-entry palette, from a keyed picture (alpha 0 = transparent).
std::vector<std::uint8_t> EncodeDib8(const RgbaImage& keyed);
// A 24-bit DIB.
std::vector<std::uint8_t> EncodeDib24(const MaskedImage& image);
// A 32-bit DIB with the picture's own alpha; the mask takes what is fully transparent.
std::vector<std::uint8_t> EncodeDib32(const RgbaImage& image);

struct DibEntry {
    int width;
    int height;
    int bits;
    std::vector<std::uint8_t> dib;
};

std::vector<std::uint8_t> EncodeIconFile(std::span<const DibEntry> images);
std::vector<std::uint8_t> EncodeCursorFile(const DibEntry& image, Hotspot hotspot);
// RIFF "ACON" with an "anih" header and one "icon" chunk per frame, played in order.
std::vector<std::uint8_t> EncodeAniFile(std::span<const std::vector<std::uint8_t>> frames,
                                        int jiffiesPerFrame);

} // namespace assets
