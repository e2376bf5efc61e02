/*
 * Turns images into BMP byte streams and reads such streams back into RGBA pixels. Both encoders
 * write the file and info headers first, then the palette if there is one, then the rows from
 * bottom to top, each padded to a multiple of four bytes. The decoder checks the header fields and
 * the extent of the pixel data before it allocates the image, and undoes the same row order. All
 * sides share one row-size formula, so a change to it affects writing and reading alike.
 */
#include "BmpFile.h"

#include "Bytes.h"

namespace assets {
namespace {

constexpr std::uint32_t kFileHeader = 14;
constexpr std::uint32_t kInfoHeader = 40;

// Rounds the row up to whole 32-bit units. Five pixels at 24 bits are 120 bits: (120 + 31) / 32 =
// 4 units, so 16 bytes, one of them padding.
std::uint32_t RowBytes(int width, int bits) {
    return ((std::uint32_t(width) * bits + 31) / 32) * 4;
}

// The palette size counts entries of four bytes, not bytes. With 4 colours the pixels start at 14
// + 40 + 16 = 70. The caller must then write exactly that palette and the padded rows, or the
// sizes stored here are wrong.
void Headers(ByteWriter& w, int width, int height, int bits, std::uint32_t paletteSize) {
    const std::uint32_t offset = kFileHeader + kInfoHeader + 4 * paletteSize;
    const std::uint32_t image = RowBytes(width, bits) * std::uint32_t(height);
    w.tag("BM");
    w.u32(offset + image);
    w.u32(0);
    w.u32(offset);
    w.u32(kInfoHeader);
    w.i32(width);
    w.i32(height); // positive: bottom row first
    w.u16(1);
    w.u16(unsigned(bits));
    w.u32(0); // BI_RGB
    w.u32(image);
    w.i32(2835); // 72 dpi
    w.i32(2835);
    w.u32(paletteSize);
    w.u32(0);
}

} // namespace

std::vector<std::uint8_t> EncodeBmp24(const RgbaImage& image) {
    ByteWriter w;
    Headers(w, image.width, image.height, 24, 0);
    const std::uint32_t pad = RowBytes(image.width, 24) - std::uint32_t(image.width) * 3;
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            const Rgba& p = image.at(x, y);
            w.u8(p.b);
            w.u8(p.g);
            w.u8(p.r);
        }
        for (std::uint32_t i = 0; i < pad; ++i) {
            w.u8(0);
        }
    }
    return std::move(w.bytes());
}

std::vector<std::uint8_t> EncodeBmp8(const PaletteImage& image) {
    ByteWriter w;
    Headers(w, image.width, image.height, 8, std::uint32_t(image.palette.size()));
    // Each palette entry is blue, green, red and a zero byte, which is the four bytes per colour
    // that Headers counted.
    for (const Rgb& c : image.palette) {
        w.u8(c.b);
        w.u8(c.g);
        w.u8(c.r);
        w.u8(0);
    }
    const std::uint32_t pad = RowBytes(image.width, 8) - std::uint32_t(image.width);
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            w.u8(image.indices[std::size_t(y) * std::size_t(image.width) + std::size_t(x)]);
        }
        for (std::uint32_t i = 0; i < pad; ++i) {
            w.u8(0);
        }
    }
    return std::move(w.bytes());
}

// Offsets 10 to 46 below are fixed places in the two headers, which the size check has already
// shown to be present.
std::optional<RgbaImage> DecodeBmp(std::span<const std::uint8_t> file) {
    if (file.size() < kFileHeader + kInfoHeader || file[0] != 'B' || file[1] != 'M') {
        return std::nullopt;
    }
    const std::uint32_t offset = Read32(file, 10);
    const std::uint32_t info = Read32(file, 14);
    const auto width = std::int32_t(Read32(file, 18));
    const auto height = std::int32_t(Read32(file, 22));
    const std::uint32_t bits = Read16(file, 28);
    const std::uint32_t compression = Read32(file, 30);
    std::uint32_t colours = Read32(file, 46);
    // A negative height, which marks a top-down file, is refused here too. The 8192 limit also
    // keeps the row size small enough for 32-bit arithmetic.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192 || compression != 0 ||
        (bits != 8 && bits != 24)) {
        return std::nullopt;
    }
    // In an 8-bit BMP, zero colours used means the full palette of 256.
    if (bits == 8 && colours == 0) {
        colours = 256;
    }
    const std::uint32_t row = RowBytes(width, int(bits));
    // The offset comes from the file, so the sum is made in 64 bits, where it cannot wrap. Once
    // this holds, the pixel reads below need no further check.
    if (std::uint64_t(offset) + std::uint64_t(row) * std::uint32_t(height) > file.size()) {
        return std::nullopt;
    }
    RgbaImage image(width, height);
    for (int y = 0; y < height; ++y) {
        const std::size_t base = offset + std::size_t(height - 1 - y) * row;
        for (int x = 0; x < width; ++x) {
            std::size_t at = base + std::size_t(x) * 3;
            if (bits == 8) {
                const std::uint32_t index = file[base + std::size_t(x)];
                // The palette follows the info header, whose size the file states itself, so each
                // entry is checked against the end of the file.
                at = kFileHeader + info + 4 * std::size_t(index);
                if (index >= colours || at + 3 > file.size()) {
                    return std::nullopt;
                }
            }
            image.at(x, y) = {file[at + 2], file[at + 1], file[at], 255};
        }
    }
    return image;
}

} // namespace assets
