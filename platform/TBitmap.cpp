/*
 * Holds a picture as 32-bit pixels, top row first, and fills it from uncompressed 8-bit or 24-bit
 * BMP data. A file is decoded into a separate DecodedBmp first, then moved into the bitmap, which
 * ends up empty if decoding fails. Setters that alter the visible picture report it through
 * Changed, which calls OnChange when one is set. The canvas is created on first use.
 */
#include "TBitmap.h"

#include "Resources.h"
#include "TCanvas.h"

#include <algorithm>
#include <array>

namespace ui {

namespace {

// The file is read by hand rather than through a general image loader so that every size
// and offset is checked against the bytes actually present: a damaged or lying file must
// yield an empty bitmap, never a read past its end.
struct DecodedBmp {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    std::vector<std::uint32_t> pixels;
};

// Little-endian whatever the host's byte order. There is no bounds check here: the caller must
// know that four bytes exist at `at`.
std::uint32_t ReadU32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t(b[at]) | (std::uint32_t(b[at + 1]) << 8) |
           (std::uint32_t(b[at + 2]) << 16) | (std::uint32_t(b[at + 3]) << 24);
}
std::uint16_t ReadU16(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint16_t(b[at] | (b[at + 1] << 8));
}

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kInfoHeaderSize = 40;
// Far above any picture of the game, low enough that a lying header cannot exhaust memory.
constexpr std::int64_t kMaxSide = 16384;
// The side limit alone would admit 16384 x 16384 = 268,435,456 pixels; this one stops at
// 33,554,432, which is 128 MB of 32-bit pixels.
constexpr std::int64_t kMaxPixels = 32 * 1024 * 1024;

// `out` is written only after every check has passed. The first check guarantees 54 bytes, which
// covers all the fixed header fields read below.
bool DecodeBmp(std::span<const std::uint8_t> file, DecodedBmp& out) {
    if (file.size() < kFileHeaderSize + kInfoHeaderSize || file[0] != 'B' || file[1] != 'M')
        return false;
    const std::uint64_t dataOffset = ReadU32(file, 10);
    const std::uint64_t infoSize = ReadU32(file, 14);
    const auto width = std::int64_t(std::int32_t(ReadU32(file, 18)));
    // Widened to 64 bits before the sign is dropped, so even a height of -2147483648 negates
    // without overflow and then fails the size limit.
    const auto rawHeight = std::int64_t(std::int32_t(ReadU32(file, 22)));
    const int bpp = ReadU16(file, 28);
    if (infoSize < kInfoHeaderSize || ReadU16(file, 26) != 1 || ReadU32(file, 30) != 0 ||
        (bpp != 8 && bpp != 24))
        return false;
    const bool topDown = rawHeight < 0;
    const std::int64_t height = topDown ? -rawHeight : rawHeight;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        width * height > kMaxPixels)
        return false;

    if (dataOffset > file.size())
        return false;
    std::array<std::uint32_t, 256> palette{};
    if (bpp == 8) {
        // A count of 0 stands for the full 256 colours. The palette must end before the pixel
        // data, whose offset is already known to lie within the file, so the reads below stay in
        // range. Pixel indices beyond a shorter palette come out as 0, black.
        const std::uint64_t used = ReadU32(file, 46);
        const std::uint64_t colours = used == 0 ? 256 : used;
        const std::uint64_t paletteAt = kFileHeaderSize + infoSize;
        if (colours > 256 || paletteAt + colours * 4 > dataOffset)
            return false;
        for (std::size_t i = 0; i < colours; ++i) {
            const std::size_t at = std::size_t(paletteAt) + i * 4;
            palette[i] =
                (std::uint32_t(file[at + 2]) << 16) | (std::uint32_t(file[at + 1]) << 8) | file[at];
        }
    } else if (dataOffset < kFileHeaderSize + infoSize) {
        return false;
    }
    // Rows are padded to a multiple of four bytes: 5 pixels of 24 bits give (120 + 31) / 32 = 4
    // words, so 16 bytes for 15 bytes of colour.
    const std::uint64_t rowBytes = std::uint64_t((width * bpp + 31) / 32) * 4;
    if (dataOffset + rowBytes * std::uint64_t(height) > file.size())
        return false;

    out.width = int(width);
    out.height = int(height);
    out.bitsPerPixel = bpp;
    out.pixels.assign(std::size_t(width * height), 0);
    for (std::int64_t row = 0; row < height; ++row) {
        const std::uint8_t* src = file.data() + dataOffset + std::uint64_t(row) * rowBytes;
        // A positive height means the bottom row is stored first: with height 3, file row 0 lands
        // in y = 2.
        const std::int64_t y = topDown ? row : height - 1 - row;
        std::uint32_t* dst = out.pixels.data() + y * width;
        if (bpp == 8) {
            for (std::int64_t x = 0; x < width; ++x)
                dst[x] = palette[src[x]];
        } else {
            for (std::int64_t x = 0; x < width; ++x, src += 3)
                dst[x] = (std::uint32_t(src[2]) << 16) | (std::uint32_t(src[1]) << 8) | src[0];
        }
    }
    return true;
}

} // namespace

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height) {
    SetSize(width, height);
}

TBitmap::~TBitmap() = default;

// The canvas and OnChange are left out: a canvas is tied to the bitmap it was made for, and the
// copy makes its own when asked.
TBitmap::TBitmap(const TBitmap& other)
    : width_(other.width_), height_(other.height_), pixels_(other.pixels_), format_(other.format_),
      transparent_(other.transparent_), keySet_(other.keySet_), key_(other.key_) {}

TBitmap& TBitmap::operator=(const TBitmap& other) {
    if (this == &other)
        return *this;
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = other.pixels_;
    format_ = other.format_;
    transparent_ = other.transparent_;
    keySet_ = other.keySet_;
    key_ = other.key_;
    Changed();
    return *this;
}

void TBitmap::SetSize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    if (width == width_ && height == height_)
        return;
    // Added area starts as 0, black, and the old picture stays in the top-left corner. The members
    // change only after the copy, while ScanLine still has to find the old rows.
    std::vector<std::uint32_t> resized(std::size_t(width) * std::size_t(height), 0);
    const int keepW = std::min(width, width_);
    const int keepH = std::min(height, height_);
    for (int y = 0; y < keepH; ++y)
        std::copy_n(ScanLine(y), keepW, resized.begin() + std::ptrdiff_t(y) * width);
    pixels_ = std::move(resized);
    width_ = width;
    height_ = height;
    Changed();
}

void TBitmap::SetTransparent(bool on) {
    if (transparent_ == on)
        return;
    transparent_ = on;
    Changed();
}

TColor TBitmap::TransparentColor() const {
    if (keySet_)
        return key_;
    if (Empty())
        return clInvalid;
    // With no colour set, the bottom-left pixel is the key. It is read afresh on each call, so
    // drawing over that pixel changes the key.
    return FromPixel(ScanLine(height_ - 1)[0]);
}

void TBitmap::SetTransparentColor(TColor c) {
    if (keySet_ && key_ == c)
        return;
    keySet_ = true;
    key_ = c;
    if (transparent_)
        Changed();
}

TColor TBitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return clInvalid;
    return FromPixel(ScanLine(y)[x]);
}

void TBitmap::SetPixel(int x, int y, TColor c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_)
        return;
    ScanLine(y)[x] = ToPixel(c);
    Changed();
}

bool TBitmap::LoadFromBMP(std::span<const std::uint8_t> file) {
    DecodedBmp decoded;
    const bool ok = DecodeBmp(file, decoded);
    if (!ok)
        decoded = {};
    // A failed load empties the picture but leaves format_ as it was. The transparency settings
    // survive either way.
    width_ = decoded.width;
    height_ = decoded.height;
    pixels_ = std::move(decoded.pixels);
    if (ok)
        format_ = decoded.bitsPerPixel == 8 ? TPixelFormat::pf8bit : TPixelFormat::pf24bit;
    Changed();
    return ok;
}

bool TBitmap::LoadFromResourceName(std::string_view name) {
    // An unknown name gives an empty span, which fails the header check, so the bitmap is emptied
    // and the result is false.
    return LoadFromBMP(FindResource(name, ResourceType::Bitmap));
}

TCanvas& TBitmap::Canvas() {
    if (!canvas_)
        canvas_ = std::make_unique<TCanvas>(this);
    return *canvas_;
}

void TBitmap::Changed() {
    if (OnChange)
        OnChange();
}

} // namespace ui
