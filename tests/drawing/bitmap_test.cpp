// Loading BMP files, the key colour and the bitmap's own bookkeeping.
#include "platform/files/Resources.h"
#include "platform/pictures/TBitmap.h"
#include "platform/pictures/TCanvas.h"

#include <cctype>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace ui;

namespace {

// Stores the low byte first, as BMP fields need. There is no bounds check, so the buffer must
// already hold at + 2 bytes.
void Put16(std::vector<std::uint8_t>& b, std::size_t at, std::uint16_t v) {
    b[at] = std::uint8_t(v);
    b[at + 1] = std::uint8_t(v >> 8);
}
// The four-byte counterpart of Put16, also low byte first: 54 becomes 54, 0, 0, 0. Negative values
// are passed as their unsigned bit pattern.
void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + std::size_t(i)] = std::uint8_t(v >> (8 * i));
    }
}

// A 3x2 picture, rows top first; 3 pixels leave padding at the end of every row in both
// depths, which a decoder that ignores the row stride gets wrong.
const std::vector<TColor> kPicture = {
    RGB(255, 0, 0),  RGB(0, 255, 0),    RGB(0, 0, 255),
    RGB(10, 20, 30), RGB(200, 100, 50), RGB(255, 255, 255),
};
// Width times height must equal the number of colours in kPicture, since pixel (x, y) is looked up
// at y * kW + x.
constexpr int kW = 3;
constexpr int kH = 2;

// Builds a whole file in memory: a 14-byte file header, a 40-byte info header, a palette for 8
// bits only, then the pixel rows. The buffer starts zeroed, so fields not written here, such as
// the compression, stay 0. The damage cases patch these same offsets, so moving a field means
// changing them too.
std::vector<std::uint8_t> MakeBmp(int bpp, bool topDown) {
    const std::size_t paletteSize = bpp == 8 ? kPicture.size() * 4 : 0;
    // Rows are rounded up to a multiple of four bytes: 24 bits give (72 + 31) / 32 * 4 = 12 bytes
    // for 9 used, 8 bits give 4 bytes for 3 used.
    const std::size_t rowBytes = std::size_t((kW * bpp + 31) / 32 * 4);
    // 54 for 24 bits; 78 for 8 bits, whose six palette entries take 24 bytes.
    const std::size_t offset = 14 + 40 + paletteSize;
    std::vector<std::uint8_t> b(offset + rowBytes * kH, 0);
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, std::uint32_t(b.size()));
    Put32(b, 10, std::uint32_t(offset));
    Put32(b, 14, 40);
    Put32(b, 18, kW);
    // A negative height is how the format marks rows stored top first.
    Put32(b, 22, std::uint32_t(topDown ? -kH : kH));
    Put16(b, 26, 1);
    Put16(b, 28, std::uint16_t(bpp));
    if (bpp == 8) {
        // The number of palette entries has to be given, because 0 would mean the full 256 for
        // this depth.
        Put32(b, 46, std::uint32_t(kPicture.size()));
        // Palette entries in reverse so that an index is never its own colour by accident.
        for (std::size_t i = 0; i < kPicture.size(); ++i) {
            const TColor c = kPicture[kPicture.size() - 1 - i];
            // Palette entries and 24-bit pixels are stored blue, green, red; the fourth byte of an
            // entry stays 0.
            b[54 + i * 4] = GetBValue(c);
            b[54 + i * 4 + 1] = GetGValue(c);
            b[54 + i * 4 + 2] = GetRValue(c);
        }
    }
    for (int y = 0; y < kH; ++y) {
        // y counts from the top of the picture. In a bottom-up file the top row is stored last, so
        // y = 0 goes to file row 1.
        const int fileRow = topDown ? y : kH - 1 - y;
        std::uint8_t* row = b.data() + offset + std::size_t(fileRow) * rowBytes;
        for (int x = 0; x < kW; ++x) {
            const std::size_t i = std::size_t(y * kW + x);
            const TColor c = kPicture[i];
            if (bpp == 8) {
                // Mirrors the reversed palette: pixel 0 gets index 5, and entry 5 holds the colour
                // of pixel 0.
                row[x] = std::uint8_t(kPicture.size() - 1 - i);
            } else {
                row[x * 3] = GetBValue(c);
                row[x * 3 + 1] = GetGValue(c);
                row[x * 3 + 2] = GetRValue(c);
            }
        }
    }
    return b;
}

// One file variant to build, with the pixel format the bitmap must report after loading it.
struct LoadCase {
    int bpp;
    bool topDown;
    TPixelFormat format;
};

class BmpLoad : public ::testing::TestWithParam<LoadCase> {};

// Checks Pixel and ScanLine against the same source colours. ScanLine unpacks an 8-bit picture, so
// here only the first Pixel call reads it as loaded; the comparison of loaded and unpacked
// pictures below covers the rest.
TEST_P(BmpLoad, ReadsEveryPixelInPlace) {
    const LoadCase c = GetParam();
    TBitmap bmp;
    ASSERT_TRUE(bmp.LoadFromBMP(MakeBmp(c.bpp, c.topDown)));
    EXPECT_EQ(bmp.Width(), kW);
    EXPECT_EQ(bmp.Height(), kH);
    EXPECT_EQ(bmp.PixelFormat(), c.format);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            EXPECT_EQ(bmp.Pixel(x, y), kPicture[std::size_t(y * kW + x)]) << x << "," << y;
            EXPECT_EQ(bmp.ScanLine(y)[x], TBitmap::ToPixel(kPicture[std::size_t(y * kW + x)]));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, BmpLoad,
                         ::testing::Values(LoadCase{8, false, TPixelFormat::pf8bit},
                                           LoadCase{8, true, TPixelFormat::pf8bit},
                                           LoadCase{24, false, TPixelFormat::pf24bit},
                                           LoadCase{24, true, TPixelFormat::pf24bit}));

// One way to spoil a file: apply edits a well-formed bottom-up file of the given depth in place,
// and what also becomes the test's name.
struct Damage {
    const char* what;
    int bpp;
    std::function<void(std::vector<std::uint8_t>&)> apply;
};

class BmpDamaged : public ::testing::TestWithParam<Damage> {};

// The bitmap starts as 5x5 so that being empty afterwards shows that a failed load drops the old
// contents, rather than that nothing was ever there.
TEST_P(BmpDamaged, LeavesAnEmptyBitmap) {
    const Damage& d = GetParam();
    std::vector<std::uint8_t> file = MakeBmp(d.bpp, false);
    d.apply(file);
    TBitmap bmp(5, 5);
    EXPECT_FALSE(bmp.LoadFromBMP(file));
    EXPECT_TRUE(bmp.Empty());
    EXPECT_EQ(bmp.TransparentColor(), clInvalid);
}

INSTANTIATE_TEST_SUITE_P(
    Files, BmpDamaged,
    ::testing::Values(
        Damage{"empty", 24, [](auto& b) { b.clear(); }},
        Damage{"header only", 24, [](auto& b) { b.resize(30); }},
        Damage{"pixel rows cut short", 24, [](auto& b) { b.pop_back(); }},
        Damage{"palette cut short", 8, [](auto& b) { b.resize(60); }},
        Damage{"not a bitmap", 24, [](auto& b) { b[0] = 'X'; }},
        Damage{"width lies", 24, [](auto& b) { Put32(b, 18, 0x7FFFFFFF); }},
        Damage{"height lies", 24, [](auto& b) { Put32(b, 22, 100000); }},
        Damage{"most negative height", 24, [](auto& b) { Put32(b, 22, 0x80000000u); }},
        Damage{"zero width", 24, [](auto& b) { Put32(b, 18, 0); }},
        Damage{"data offset past the end", 24, [](auto& b) { Put32(b, 10, 0xFFFFFFF0u); }},
        Damage{"palette placed past the end", 8,
               [](auto& b) {
                   // A 1000-byte info header moves the palette to 14 + 1000 = 1014, far beyond the
                   // 86 bytes of the file. The pixel offset of 2000 stays behind the palette's end
                   // at 1038, which keeps this case distinct from the palette running into the
                   // pixels.
                   Put32(b, 14, 1000);
                   Put32(b, 10, 2000);
               }},
        Damage{"palette larger than 256", 8, [](auto& b) { Put32(b, 46, 100000); }},
        Damage{"palette runs into the pixels", 8, [](auto& b) { Put32(b, 10, 60); }},
        Damage{"compressed", 24, [](auto& b) { Put32(b, 30, 1); }},
        Damage{"16 bits per pixel", 24, [](auto& b) { Put16(b, 28, 16); }},
        Damage{"core header", 24, [](auto& b) { Put32(b, 14, 12); }}),
    [](const auto& info) {
        // GoogleTest does not accept spaces in parameter names, so "zero width" becomes
        // "zero_width". Descriptions must still differ after this replacement, since duplicate
        // names are rejected.
        std::string name = info.param.what;
        for (char& ch : name) {
            // The cast matters because isalnum is undefined for negative char values.
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

// A stray index costs one pixel and does not fail the load. The patched byte, at 78, is the first
// one of the pixel data, and in a bottom-up file that belongs to the last row, y = 1.
TEST(BmpLoad, PaletteIndexBeyondTheUsedColoursReadsBlack) {
    std::vector<std::uint8_t> file = MakeBmp(8, false);
    file[14 + 40 + kPicture.size() * 4] = 200; // bottom-left pixel, no such palette entry
    TBitmap bmp;
    ASSERT_TRUE(bmp.LoadFromBMP(file));
    EXPECT_EQ(bmp.Pixel(0, kH - 1), clBlack);
}

TEST(BmpLoad, FromTheResourceTableByName) {
    const std::vector<std::uint8_t> file = MakeBmp(8, true);
    // The entries point at the bytes of file, so file has to live as long as the table is
    // installed.
    const ResourceEntry table[] = {
        {"TITEL", ResourceType::Bitmap, file.data(), file.size()},
        {"NOTABITMAP", ResourceType::Wave, file.data(), file.size()},
    };
    SetResourceTable(table);
    TBitmap bmp;
    // The lookup ignores case: "Titel" finds the entry "TITEL".
    EXPECT_TRUE(bmp.LoadFromResourceName("Titel"));
    EXPECT_EQ(bmp.Pixel(2, 1), kPicture[5]);
    // The bytes are a valid picture, but the entry's type is not Bitmap. The refused load also
    // empties the bitmap that was filled just before.
    EXPECT_FALSE(bmp.LoadFromResourceName("NotABitmap"));
    EXPECT_TRUE(bmp.Empty());
    // Takes the table out again before the local data it refers to goes away, so that later tests
    // do not see it.
    SetResourceTable({});
}

// What a picture looks like drawn onto a grey 7x5 target at `dest`, as a row-major list.
std::vector<TColor> DrawnOnGrey(const TBitmap& picture, TRect dest) {
    // The target is larger than the 3x2 picture, so the list also shows whether anything was
    // painted outside dest.
    TBitmap target(7, 5);
    target.Canvas().Brush().Color = clGray;
    target.Canvas().FillRect({0, 0, 7, 5});
    target.Canvas().StretchDraw(dest, picture);
    std::vector<TColor> out;
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 7; ++x) {
            out.push_back(target.Pixel(x, y));
        }
    }
    return out;
}

// Draws each picture twice, once in the form it was loaded in and once unpacked to full pixels,
// and expects identical targets whether placed, stretched, clipped or see-through.
TEST(BmpLoad, PicturesAsLoadedReadAndDrawAsTheirUnpackedPixels) {
    struct Case {
        int bpp;
        bool topDown;
        bool transparent;
        TRect dest;
    };
    const TRect same = Bounds(1, 1, kW, kH);
    const TRect stretched = Bounds(0, 0, 7, 5);
    // Covers columns -1 to 1 and rows 3 to 4 of the target, so the picture's left column is cut
    // off.
    const TRect clipped = Bounds(-1, 3, kW, kH);
    for (const Case c : {Case{8, false, false, same}, Case{8, true, true, same},
                         Case{8, false, true, stretched}, Case{8, true, false, clipped},
                         Case{24, false, true, stretched}, Case{24, true, false, same}}) {
        const std::vector<std::uint8_t> file = MakeBmp(c.bpp, c.topDown);
        TBitmap loaded;
        ASSERT_TRUE(loaded.LoadFromBMP(file));
        loaded.SetTransparent(c.transparent);
        // The copy is taken first and only the copy is unpacked; a null IndexLine confirms that it
        // no longer holds palette indices.
        TBitmap unpacked = loaded;
        (void)unpacked.ScanLine(0);
        ASSERT_EQ(unpacked.IndexLine(0), nullptr);
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                EXPECT_EQ(loaded.Pixel(x, y), kPicture[std::size_t(y * kW + x)]);
            }
        }
        EXPECT_EQ(DrawnOnGrey(loaded, c.dest), DrawnOnGrey(unpacked, c.dest))
            << c.bpp << " bits, top-down " << c.topDown << ", transparent " << c.transparent;
    }
}

// An 8-bit picture keeps its indexed form until the first write. That write must give it pixels of
// its own, leaving the resource bytes, earlier copies and later loads as they were.
TEST(BmpLoad, WritingAPictureReadInPlaceLeavesTheResourceAndCopiesAlone) {
    const std::vector<std::uint8_t> file = MakeBmp(8, false);
    const std::vector<std::uint8_t> original = file;
    const ResourceEntry table[] = {{"BILD", ResourceType::Bitmap, file.data(), file.size()}};
    SetResourceTable(table);
    TBitmap picture;
    ASSERT_TRUE(picture.LoadFromResourceName("bild"));
    ASSERT_NE(picture.IndexLine(0), nullptr) << "kept as loaded until written";
    // Copied before the first write, while the picture is still in its loaded form.
    const TBitmap copy = picture;
    picture.SetPixel(0, 0, clYellow);
    // Columns 1 and 2 in both rows, so the copy's pixel (2, 1) checks the canvas write just as (0,
    // 0) checks SetPixel.
    picture.Canvas().FillRect({1, 0, 3, 2});
    EXPECT_EQ(picture.Pixel(0, 0), clYellow);
    EXPECT_EQ(copy.Pixel(0, 0), kPicture[0]);
    EXPECT_EQ(copy.Pixel(2, 1), kPicture[5]);
    EXPECT_EQ(file, original);
    TBitmap again;
    ASSERT_TRUE(again.LoadFromResourceName("bild"));
    EXPECT_EQ(again.Pixel(0, 0), kPicture[0]);
    SetResourceTable({});
}

TEST(BitmapKey, BottomLeftPixelUnlessSetByCode) {
    TBitmap bmp;
    EXPECT_EQ(bmp.TransparentColor(), clInvalid);
    ASSERT_TRUE(bmp.LoadFromBMP(MakeBmp(24, false)));
    // The bottom-left pixel is (0, 1), entry 3 of kPicture.
    EXPECT_EQ(bmp.TransparentColor(), RGB(10, 20, 30));
    bmp.SetPixel(0, kH - 1, clYellow); // the key follows the pixel while none is set
    EXPECT_EQ(bmp.TransparentColor(), clYellow);
    bmp.SetTransparentColor(clRed);
    EXPECT_EQ(bmp.TransparentColor(), clRed);
    ASSERT_TRUE(bmp.LoadFromBMP(MakeBmp(8, true))); // a key set by code survives loading
    EXPECT_EQ(bmp.TransparentColor(), clRed);
}

TEST(Bitmap, ResizeKeepsWhatFitsAndBlackensTheRest) {
    TBitmap bmp;
    ASSERT_TRUE(bmp.LoadFromBMP(MakeBmp(24, false)));
    // From 3x2 to 2x3: the last column goes and a row is added. Pixel (1, 1) must still be entry 4
    // although the row length has changed.
    bmp.SetSize(2, 3);
    EXPECT_EQ(bmp.Pixel(0, 0), kPicture[0]);
    EXPECT_EQ(bmp.Pixel(1, 1), kPicture[4]);
    EXPECT_EQ(bmp.Pixel(1, 2), clBlack);
    // Column 2 is now outside, which reads as clInvalid and not as black.
    EXPECT_EQ(bmp.Pixel(2, 0), clInvalid);
    // Pixels that were there before a shrink come back black, not as they were.
    bmp.SetPixel(1, 2, clWhite);
    bmp.SetSize(1, 1);
    bmp.SetSize(2, 3);
    EXPECT_EQ(bmp.Pixel(1, 2), clBlack);
    // One zero side is enough to make the bitmap empty.
    bmp.SetSize(0, 7);
    EXPECT_TRUE(bmp.Empty());
    EXPECT_EQ(bmp.Pixel(0, 0), clInvalid);
}

// Assignment replaces the picture and its key but not the target's handler, which fires once for
// the whole assignment. Writing to the copy afterwards must not reach the source.
TEST(Bitmap, CopyTakesPixelsAndTransparencyButKeepsItsOwnOnChange) {
    TBitmap src;
    ASSERT_TRUE(src.LoadFromBMP(MakeBmp(8, false)));
    src.SetTransparent(true);
    src.SetTransparentColor(clBlue);
    int changes = 0;
    TBitmap dst;
    dst.OnChange = [&] { ++changes; };
    dst = src;
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(dst.Pixel(2, 1), kPicture[5]);
    EXPECT_EQ(dst.PixelFormat(), TPixelFormat::pf8bit);
    EXPECT_TRUE(dst.Transparent());
    EXPECT_EQ(dst.TransparentColor(), clBlue);
    dst.SetPixel(0, 0, clBlack);
    EXPECT_EQ(src.Pixel(0, 0), kPicture[0]);
}

// Notification is per call, not per pixel: the 2x2 fill raises the count from 1 to 2, and the
// Rectangle call adds one more.
TEST(Bitmap, PixelChangesAndCanvasDrawingRaiseOnChange) {
    TBitmap bmp(4, 4);
    int changes = 0;
    bmp.OnChange = [&] { ++changes; };
    bmp.SetPixel(1, 1, clRed);
    EXPECT_EQ(changes, 1);
    bmp.SetPixel(9, 9, clRed); // outside: nothing changed
    EXPECT_EQ(changes, 1);
    bmp.Canvas().FillRect({0, 0, 2, 2});
    EXPECT_EQ(changes, 2);
    bmp.Canvas().Rectangle(0, 0, 4, 4);
    EXPECT_EQ(changes, 3);
}

} // namespace
