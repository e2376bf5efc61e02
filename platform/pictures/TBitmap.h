#pragma once
// A picture in memory. Pixels read as 0x00RRGGBB whatever the format it was loaded in;
// PixelFormat remembers that format. A transparent bitmap is drawn without the pixels of
// its key colour: the bottom-left pixel unless code has set one.
//
// A loaded picture keeps the file's own rows (read in place from a resource, which lives as
// long as the program) until its pixels are first written or asked for through ScanLine:
// only then are they unpacked to 32 bits. Drawing reads 8-bit rows through the palette, so
// pictures that are only shown cost no memory of their own.

#include "platform/base/Types.h"
#include "platform/base/ZeroedAllocator.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace ui {

class TCanvas;

enum class TPixelFormat { pf8bit, pf24bit, pf32bit };

class TBitmap {
public:
    TBitmap();
    TBitmap(int width, int height);
    ~TBitmap();
    TBitmap(const TBitmap& other);            // copies pixels, format and transparency
    TBitmap& operator=(const TBitmap& other); // the same; keeps this bitmap's OnChange

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ <= 0 || height_ <= 0; }
    // Keeps the pixels that still fit; new pixels are black.
    void SetSize(int width, int height);
    void SetWidth(int width) { SetSize(width, height_); }
    void SetHeight(int height) { SetSize(width_, height); }

    // Where pixels made from now on are kept (null: the heap); a form's frame is kept where
    // its window's backend shares it with the window system.
    void SetPixelStore(std::shared_ptr<PixelStore> store) { store_ = std::move(store); }

    TPixelFormat PixelFormat() const { return format_; }
    void SetPixelFormat(TPixelFormat f) { format_ = f; }

    bool Transparent() const { return transparent_; }
    void SetTransparent(bool on);
    // The key colour: as set by code, else the bottom-left pixel (clInvalid when empty).
    TColor TransparentColor() const;
    void SetTransparentColor(TColor c);

    TColor Pixel(int x, int y) const; // clInvalid outside
    void SetPixel(int x, int y, TColor c);
    // Row y as 32-bit pixels; unpacks the loaded rows first.
    std::uint32_t* ScanLine(int y) {
        Unpack();
        return pixels_.data() + std::size_t(y) * std::size_t(width_);
    }
    const std::uint32_t* ScanLine(int y) const {
        Unpack();
        return pixels_.data() + std::size_t(y) * std::size_t(width_);
    }
    // Row y of palette indices while an 8-bit picture is still as loaded, else null; the
    // palette's entries are 0x00RRGGBB.
    const std::uint8_t* IndexLine(int y) const;
    const std::array<std::uint32_t, 256>& Palette() const;

    // A complete BMP file (8 or 24 bits, uncompressed, bottom-up or top-down).
    // On failure the bitmap is left empty and false is returned.
    bool LoadFromBMP(std::span<const std::uint8_t> file);
    // Looks up the bitmap resource by name without regard to case; empty when not found.
    bool LoadFromResourceName(std::string_view name);

    TCanvas& Canvas();

    // Marks the pixels changed (canvas drawing does this) and calls OnChange.
    void Changed();
    std::function<void()> OnChange;

    static constexpr std::uint32_t ToPixel(TColor c) {
        return (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) |
               GetBValue(c);
    }
    static constexpr TColor FromPixel(std::uint32_t p) {
        return RGB(std::uint8_t(p >> 16), std::uint8_t(p >> 8), std::uint8_t(p));
    }

private:
    // Made anew at each size, never resized: new pixels are black (see ZeroedAllocator).
    using Pixels = std::vector<std::uint32_t, ZeroedAllocator<std::uint32_t>>;

    // The rows of a loaded file: 8-bit indices or 24-bit BGR, top row first, `stride`
    // bytes apart (negative for a file stored bottom-up). Shared by copies.
    struct FileRows {
        const std::uint8_t* top = nullptr;
        std::ptrdiff_t stride = 0;
        int bits = 0; // 0: none, the pixels are in pixels_
        std::shared_ptr<const std::vector<std::uint8_t>> owned; // when not read in place
        std::shared_ptr<const std::array<std::uint32_t, 256>> palette;
    };
    Pixels NewPixels(int width, int height) const;
    bool Load(std::span<const std::uint8_t> file, bool inPlace);
    void Unpack() const;

    int width_ = 0;
    int height_ = 0;
    std::shared_ptr<PixelStore> store_;
    mutable Pixels pixels_;
    mutable FileRows rows_;
    TPixelFormat format_ = TPixelFormat::pf24bit;
    bool transparent_ = false;
    bool keySet_ = false;
    TColor key_ = clWhite;
    std::unique_ptr<TCanvas> canvas_;
};

} // namespace ui
