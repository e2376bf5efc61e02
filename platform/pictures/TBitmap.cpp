/*
 * Holds a picture in one of two forms, and rows_.bits tells which: 0 means 32-bit pixels in
 * pixels_, while 8 or 24 means rows still in file layout, reached through rows_. Load checks a
 * file with ParseBmp and sets up the second form; Pixel and IndexLine read it as it is, whereas
 * ScanLine, SetPixel and a real change of size go through Unpack, which switches to the first.
 * Unpack works on mutable members, so even a const ScanLine can end the life of a pointer got from
 * IndexLine. Changes to the picture are reported through Changed once the members are consistent.
 */
#include "platform/pictures/TBitmap.h"

#include "platform/files/Resources.h"
#include "platform/pictures/TCanvas.h"

#include <algorithm>
#include <array>

namespace ui {

namespace {

// The file is read by hand rather than through a general image loader so that every size
// and offset is checked against the bytes actually present: a damaged or lying file must
// yield an empty bitmap, never a read past its end.
struct BmpLayout {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    bool topDown = false;
    std::size_t dataOffset = 0;
    std::size_t rowBytes = 0;
    std::array<std::uint32_t, 256> palette{};
};

// Assembles a little-endian value byte by byte, so alignment and host byte order do not matter: 36
// 04 00 00 (hex) gives 1078. The caller must have checked that at + 3 is inside the span.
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
// Tighter than the side limit alone: a picture 16384 wide may be at most 2048 high. Unpacked at 4
// bytes per pixel, the limit comes to 128 MiB.
constexpr std::int64_t kMaxPixels = 32 * 1024 * 1024;

// Succeeds only if the headers, the palette and all rows lie inside the file. On failure the
// palette in `out` may already be filled, so the caller must ignore the layout then.
bool ParseBmp(std::span<const std::uint8_t> file, BmpLayout& out) {
    if (file.size() < kFileHeaderSize + kInfoHeaderSize || file[0] != 'B' || file[1] != 'M') {
        return false;
    }
    // Offsets are widened to 64 bits so that the sums compared with the file size below cannot
    // wrap.
    const std::uint64_t dataOffset = ReadU32(file, 10);
    const std::uint64_t infoSize = ReadU32(file, 14);
    const auto width = std::int64_t(std::int32_t(ReadU32(file, 18)));
    // The height is signed, negative meaning top row first. Widening before the negation keeps
    // even the lowest 32-bit value representable.
    const auto rawHeight = std::int64_t(std::int32_t(ReadU32(file, 22)));
    const int bpp = ReadU16(file, 28);
    if (infoSize < kInfoHeaderSize || ReadU16(file, 26) != 1 || ReadU32(file, 30) != 0 ||
        (bpp != 8 && bpp != 24)) {
        return false;
    }
    const bool topDown = rawHeight < 0;
    const std::int64_t height = topDown ? -rawHeight : rawHeight;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        width * height > kMaxPixels) {
        return false;
    }

    if (dataOffset > file.size()) {
        return false;
    }
    if (bpp == 8) {
        // A count of 0 stands for the full 256 colours. With a 40-byte info header the palette
        // then ends at 14 + 40 + 1024 = 1078, the lowest data offset accepted. Entries beyond a
        // smaller count stay black, so every possible index byte in a row has a colour.
        const std::uint64_t used = ReadU32(file, 46);
        const std::uint64_t colours = used == 0 ? 256 : used;
        const std::uint64_t paletteAt = kFileHeaderSize + infoSize;
        if (colours > 256 || paletteAt + colours * 4 > dataOffset) {
            return false;
        }
        for (std::size_t i = 0; i < colours; ++i) {
            const std::size_t at = std::size_t(paletteAt) + i * 4;
            out.palette[i] =
                (std::uint32_t(file[at + 2]) << 16) | (std::uint32_t(file[at + 1]) << 8) | file[at];
        }
    } else if (dataOffset < kFileHeaderSize + infoSize) {
        return false;
    }
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits take 15 bytes and occupy 16.
    const std::uint64_t rowBytes = std::uint64_t((width * bpp + 31) / 32) * 4;
    if (dataOffset + rowBytes * std::uint64_t(height) > file.size()) {
        return false;
    }

    out.width = int(width);
    out.height = int(height);
    out.bitsPerPixel = bpp;
    out.topDown = topDown;
    out.dataOffset = std::size_t(dataOffset);
    out.rowBytes = std::size_t(rowBytes);
    return true;
}

// Gives Palette() something to refer to when no 8-bit rows are held.
const std::array<std::uint32_t, 256>& BlackPalette() {
    static const std::array<std::uint32_t, 256> black{};
    return black;
}

} // namespace

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height) {
    SetSize(width, height);
}

TBitmap::~TBitmap() = default;

// OnChange, store_ and canvas_ are left at their defaults: the source's canvas was created for the
// source. File rows and palette are shared through their pointers, which is harmless because both
// are const.
TBitmap::TBitmap(const TBitmap& other)
    : width_(other.width_), height_(other.height_), pixels_(other.pixels_), rows_(other.rows_),
      format_(other.format_), transparent_(other.transparent_), keySet_(other.keySet_),
      key_(other.key_) {}

TBitmap& TBitmap::operator=(const TBitmap& other) {
    if (this == &other) {
        return *this;
    }
    width_ = other.width_;
    height_ = other.height_;
    pixels_ = other.pixels_;
    rows_ = other.rows_;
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
    if (width == width_ && height == height_) {
        return;
    }
    // Must run while width_ and height_ still describe the old picture, as must the copy loop,
    // whose ScanLine uses the old width. Going from 4 x 3 to 6 x 2 keeps 4 pixels of 2 rows, and
    // row 1 lands at offset 6.
    Unpack();
    Pixels resized = NewPixels(width, height);
    const int keepW = std::min(width, width_);
    const int keepH = std::min(height, height_);
    for (int y = 0; y < keepH; ++y) {
        std::copy_n(ScanLine(y), keepW, resized.begin() + std::ptrdiff_t(y) * width);
    }
    pixels_ = std::move(resized);
    width_ = width;
    height_ = height;
    Changed();
}

// Neither size may be negative, since the conversion to size_t would turn it into a huge count;
// SetSize clamps before it calls this.
TBitmap::Pixels TBitmap::NewPixels(int width, int height) const {
    return Pixels(std::size_t(width) * std::size_t(height), ZeroedAllocator<std::uint32_t>(store_));
}

void TBitmap::SetTransparent(bool on) {
    if (transparent_ == on) {
        return;
    }
    transparent_ = on;
    Changed();
}

TColor TBitmap::TransparentColor() const {
    if (keySet_) {
        return key_;
    }
    // Read afresh at each call, so the key follows later writes to that corner. An empty bitmap
    // asks for row -1 and gets clInvalid.
    return Pixel(0, height_ - 1);
}

void TBitmap::SetTransparentColor(TColor c) {
    if (keySet_ && key_ == c) {
        return;
    }
    keySet_ = true;
    key_ = c;
    // An opaque bitmap is drawn without regard to the key, so nobody needs to be told.
    if (transparent_) {
        Changed();
    }
}

// Reads whichever form is current without unpacking, so looking at single pixels leaves a loaded
// picture compact.
TColor TBitmap::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return clInvalid;
    }
    if (rows_.bits == 0) {
        return FromPixel(pixels_[std::size_t(y) * std::size_t(width_) + std::size_t(x)]);
    }
    const std::uint8_t* row = rows_.top + std::ptrdiff_t(y) * rows_.stride;
    if (rows_.bits == 8) {
        return FromPixel((*rows_.palette)[row[x]]);
    }
    const std::uint8_t* p = row + std::size_t(x) * 3;
    return RGB(p[2], p[1], p[0]);
}

// y is not checked and must be within the height. The pointer holds only until the rows are
// unpacked or replaced.
const std::uint8_t* TBitmap::IndexLine(int y) const {
    if (rows_.bits != 8) {
        return nullptr;
    }
    return rows_.top + std::ptrdiff_t(y) * rows_.stride;
}

const std::array<std::uint32_t, 256>& TBitmap::Palette() const {
    return rows_.palette ? *rows_.palette : BlackPalette();
}

// Changes the form but not the picture, so Changed is not called. Copies sharing the same file
// rows are unaffected.
void TBitmap::Unpack() const {
    if (rows_.bits == 0) {
        return;
    }
    Pixels pixels = NewPixels(width_, height_);
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* src = rows_.top + std::ptrdiff_t(y) * rows_.stride;
        std::uint32_t* dst = pixels.data() + std::size_t(y) * std::size_t(width_);
        if (rows_.bits == 8) {
            const std::array<std::uint32_t, 256>& palette = *rows_.palette;
            for (int x = 0; x < width_; ++x) {
                dst[x] = palette[src[x]];
            }
        } else {
            for (int x = 0; x < width_; ++x, src += 3) {
                dst[x] = (std::uint32_t(src[2]) << 16) | (std::uint32_t(src[1]) << 8) | src[0];
            }
        }
    }
    // The file rows are released only after the last read from them; had the allocation above
    // thrown, the bitmap would still be intact.
    pixels_ = std::move(pixels);
    rows_ = {};
}

void TBitmap::SetPixel(int x, int y, TColor c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    // ScanLine unpacks on the first write. OnChange runs for each pixel set, so bulk writers do
    // better to use ScanLine and call Changed once.
    ScanLine(y)[x] = ToPixel(c);
    Changed();
}

bool TBitmap::LoadFromBMP(std::span<const std::uint8_t> file) {
    return Load(file, false);
}

bool TBitmap::LoadFromResourceName(std::string_view name) {
    // Resources are the program's constant data: their rows are read where they lie.
    return Load(FindResource(name, ResourceType::Bitmap), true);
}

// Replaces the picture whether or not parsing succeeds, and calls OnChange either way.
// Transparency and a key colour set by code survive. With inPlace the bytes of `file` must outlive
// this bitmap and its copies; otherwise they are needed only during the call.
bool TBitmap::Load(std::span<const std::uint8_t> file, bool inPlace) {
    BmpLayout layout;
    const bool ok = ParseBmp(file, layout);
    pixels_.clear();
    rows_ = {};
    width_ = ok ? layout.width : 0;
    height_ = ok ? layout.height : 0;
    if (ok) {
        format_ = layout.bitsPerPixel == 8 ? TPixelFormat::pf8bit : TPixelFormat::pf24bit;
        const std::size_t size = layout.rowBytes * std::size_t(layout.height);
        const std::uint8_t* data = file.data() + layout.dataOffset;
        if (!inPlace) {
            // Only the rows are copied, not the headers, so `data` is moved to the start of the
            // copy.
            rows_.owned = std::make_shared<const std::vector<std::uint8_t>>(data, data + size);
            data = rows_.owned->data();
        }
        const auto stride = std::ptrdiff_t(layout.rowBytes);
        // A bottom-up file stores its top row last. With 3 rows of 16 bytes, top is data + 32 and
        // the stride -16, so row 2 is found at data.
        rows_.top = layout.topDown ? data : data + size - layout.rowBytes;
        rows_.stride = layout.topDown ? stride : -stride;
        rows_.bits = layout.bitsPerPixel;
        if (layout.bitsPerPixel == 8) {
            rows_.palette = std::make_shared<const std::array<std::uint32_t, 256>>(layout.palette);
        }
    }
    Changed();
    return ok;
}

TCanvas& TBitmap::Canvas() {
    // Created on first use, so bitmaps that are not drawn on carry no canvas.
    if (!canvas_) {
        canvas_ = std::make_unique<TCanvas>(this);
    }
    return *canvas_;
}

// The handler runs inside the call and may read the bitmap, so callers update their members first.
void TBitmap::Changed() {
    if (OnChange) {
        OnChange();
    }
}

} // namespace ui
