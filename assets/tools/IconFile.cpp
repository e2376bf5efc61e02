/*
 * Builds icon, cursor and animated cursor files in layers. The DIB encoders produce a bare info
 * header, colour rows and a one-bit mask, without a BMP file header. The icon and cursor encoders
 * put a directory in front of such DIBs, and the animation encoder wraps whole frame files in RIFF
 * chunks. Directory offsets and chunk sizes must match the bytes that follow, so the order of
 * writing matters throughout.
 */
#include "IconFile.h"

#include "Bytes.h"
#include "Quantize.h"

namespace assets {
namespace {

constexpr std::uint32_t kInfoHeader = 40;

// At one bit per pixel, as for the mask, a width of 33 gives (33 + 31) / 32 = 2 units, so 8 bytes
// per row.
std::uint32_t RowBytes(int width, int bits) {
    return ((std::uint32_t(width) * bits + 31) / 32) * 4;
}

void InfoHeader(ByteWriter& w, int width, int height, int bits, std::uint32_t imageBytes) {
    w.u32(kInfoHeader);
    w.i32(width);
    w.i32(height * 2); // colour rows and mask rows
    w.u16(1);
    w.u16(unsigned(bits));
    w.u32(0);
    w.u32(imageBytes);
    w.i32(0);
    w.i32(0);
    w.u32(0);
    w.u32(0);
}

// A nonzero mask value sets the bit that marks a pixel as see-through. The leftmost pixel is the
// highest bit: x = 10 sets 0x20 in byte 1. Each row starts zeroed, so its padding bits stay clear.
// The vector must hold width times height values, top row first.
void Mask(ByteWriter& w, int width, int height, const std::vector<std::uint8_t>& mask) {
    const std::uint32_t row = RowBytes(width, 1);
    for (int y = height - 1; y >= 0; --y) {
        std::vector<std::uint8_t> bits(row, 0);
        for (int x = 0; x < width; ++x) {
            if (mask[std::size_t(y) * std::size_t(width) + std::size_t(x)]) {
                bits[std::size_t(x) / 8] |= std::uint8_t(0x80 >> (x % 8));
            }
        }
        w.append(bits);
    }
}

// The two 16-bit fields depend on the file type: planes and bit count for an icon, hotspot x and y
// for a cursor. The offset counts from the start of the file.
void Entry(ByteWriter& w, const DibEntry& image, unsigned planesOrX, unsigned bitsOrY,
           std::uint32_t offset) {
    w.u8(unsigned(image.width) & 0xFF); // 0 would mean 256
    w.u8(unsigned(image.height) & 0xFF);
    w.u8(0); // more than 16 colours
    w.u8(0);
    w.u16(planesOrX);
    w.u16(bitsOrY);
    w.u32(std::uint32_t(image.dib.size()));
    w.u32(offset);
}

} // namespace

std::vector<std::uint8_t> EncodeDib8(const RgbaImage& keyed) {
    const PaletteImage p = Quantize(keyed, 256, Rgb{0, 0, 0});
    const std::uint32_t colourRow = RowBytes(p.width, 8);
    ByteWriter w;
    // The image size covers colours and mask. For 32 by 32 pixels that is (32 + 4) * 32 = 1152
    // bytes, while the header's height says 64.
    InfoHeader(w, p.width, p.height, 8,
               (colourRow + RowBytes(p.width, 1)) * std::uint32_t(p.height));
    // The header leaves its colour count at 0, which means 256 at 8 bits, so a shorter palette is
    // filled up with black. Writing fewer entries would shift the pixels.
    for (std::size_t i = 0; i < 256; ++i) {
        const Rgb c = i < p.palette.size() ? p.palette[i] : Rgb{};
        w.u8(c.b);
        w.u8(c.g);
        w.u8(c.r);
        w.u8(0);
    }
    for (int y = p.height - 1; y >= 0; --y) {
        for (int x = 0; x < p.width; ++x) {
            w.u8(p.indices[std::size_t(y) * std::size_t(p.width) + std::size_t(x)]);
        }
        for (std::uint32_t i = std::uint32_t(p.width); i < colourRow; ++i) {
            w.u8(0);
        }
    }
    // The mask comes from the source alpha, not from the palette index, so opaque black is kept
    // apart from see-through pixels.
    std::vector<std::uint8_t> mask(keyed.pixels.size());
    for (std::size_t i = 0; i < mask.size(); ++i) {
        mask[i] = keyed.pixels[i].a == 0 ? 1 : 0;
    }
    Mask(w, p.width, p.height, mask);
    return std::move(w.bytes());
}

// This image brings its own mask, because 24-bit colours have no room for alpha.
std::vector<std::uint8_t> EncodeDib24(const MaskedImage& image) {
    const std::uint32_t colourRow = RowBytes(image.width, 24);
    ByteWriter w;
    InfoHeader(w, image.width, image.height, 24,
               (colourRow + RowBytes(image.width, 1)) * std::uint32_t(image.height));
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgb& c =
                image.colours[std::size_t(y) * std::size_t(image.width) + std::size_t(x)];
            w.u8(c.b);
            w.u8(c.g);
            w.u8(c.r);
        }
        for (std::uint32_t i = std::uint32_t(image.width) * 3; i < colourRow; ++i) {
            w.u8(0);
        }
    }
    Mask(w, image.width, image.height, image.mask);
    return std::move(w.bytes());
}

// Rows need no padding, as four bytes per pixel already end on a 32-bit boundary.
std::vector<std::uint8_t> EncodeDib32(const RgbaImage& image) {
    const std::uint32_t colourRow = RowBytes(image.width, 32);
    ByteWriter w;
    InfoHeader(w, image.width, image.height, 32,
               (colourRow + RowBytes(image.width, 1)) * std::uint32_t(image.height));
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgba& c =
                image.pixels[std::size_t(y) * std::size_t(image.width) + std::size_t(x)];
            w.u8(c.b);
            w.u8(c.g);
            w.u8(c.r);
            w.u8(c.a);
        }
    }
    std::vector<std::uint8_t> mask(image.pixels.size());
    for (std::size_t i = 0; i < mask.size(); ++i) {
        // Only alpha 0 is masked out; partly see-through pixels count as opaque in the mask and
        // keep their alpha in the colour data.
        mask[i] = image.pixels[i].a == 0 ? 1 : 0;
    }
    Mask(w, image.width, image.height, mask);
    return std::move(w.bytes());
}

std::vector<std::uint8_t> EncodeIconFile(std::span<const DibEntry> images) {
    ByteWriter w;
    w.u16(0);
    w.u16(1); // icon
    w.u16(unsigned(images.size()));
    // The data starts after the 6-byte header and 16 bytes per entry: with two images the first is
    // at 38, the second at 38 plus the first one's size. The loop that appends the data must keep
    // the order of the entries.
    std::uint32_t offset = 6 + 16 * std::uint32_t(images.size());
    for (const DibEntry& image : images) {
        Entry(w, image, 1, unsigned(image.bits), offset);
        offset += std::uint32_t(image.dib.size());
    }
    for (const DibEntry& image : images) {
        w.append(image.dib);
    }
    return std::move(w.bytes());
}

std::vector<std::uint8_t> EncodeCursorFile(const DibEntry& image, Hotspot hotspot) {
    ByteWriter w;
    w.u16(0);
    w.u16(2); // cursor: the entry's planes and bit count fields hold the hotspot
    w.u16(1);
    Entry(w, image, unsigned(hotspot.x), unsigned(hotspot.y), 6 + 16);
    w.append(image.dib);
    return std::move(w.bytes());
}

// Each frame is a complete icon or cursor file, copied in as it is. A jiffy is 1/60 second, so 6
// per frame shows ten frames a second.
std::vector<std::uint8_t> EncodeAniFile(std::span<const std::vector<std::uint8_t>> frames,
                                        int jiffiesPerFrame) {
    ByteWriter w;
    w.tag("RIFF");
    // Placeholder for the RIFF size, filled in at byte 4 once everything is written.
    w.u32(0);
    w.tag("ACON");
    w.tag("anih");
    w.u32(36);
    w.u32(36);
    w.u32(std::uint32_t(frames.size())); // frames
    w.u32(std::uint32_t(frames.size())); // steps
    w.u32(0);                            // width and height come from the frames
    w.u32(0);
    w.u32(4); // bit count, as the header's readers expect; the frames carry their own
    w.u32(1);
    w.u32(std::uint32_t(jiffiesPerFrame));
    w.u32(1); // frames are icon data, no sequence chunk
    w.tag("LIST");
    const std::size_t listSize = w.size();
    w.u32(0);
    w.tag("fram");
    for (const auto& frame : frames) {
        w.tag("icon");
        w.u32(std::uint32_t(frame.size()));
        w.append(frame);
        // RIFF chunks start at even offsets. The padding byte is left out of the chunk's own size
        // but counts in the enclosing list.
        if (frame.size() % 2) {
            w.u8(0);
        }
    }
    // Neither size counts its own field or the tag before it. One 5-byte frame gives a list size
    // of 4 + 8 + 5 + 1 = 18.
    w.patch32(listSize, std::uint32_t(w.size() - listSize - 4));
    w.patch32(4, std::uint32_t(w.size() - 8));
    return std::move(w.bytes());
}

} // namespace assets
