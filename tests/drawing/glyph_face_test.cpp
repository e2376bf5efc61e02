// Faces through FreeType: damaged and missing faces open as nothing or draw within their own
// images, synthesised styles thicken and slant, and lines keep the pixels they have always had.
#include "platform/pictures/TBitmap.h"
#include "platform/pictures/TextRenderer.h"
#include "platform/text/FontFaces.h"
#include "platform/text/GlyphFace.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace ui;

namespace {

// Opens faces from the sans bytes or from paths with chosen sizes and synthesis, then compares the
// metrics and coverage images they return. The last test instead goes through TFont, MeasureText
// and RenderText and reduces each finished line to one number. Tests that open a face hold the
// FreeType library in a local declared before it, so the face is destroyed first. The sans bytes
// are handed out as a copy, which the damage test can cut and overwrite without touching the
// source.
std::vector<std::uint8_t> SansBytes() {
    const auto bytes = FaceFor(FontFamily::Sans, false, false).bytes;
    return {bytes.begin(), bytes.end()};
}

// Whatever a face opened from damaged bytes answers must be self-consistent.
void ExpectConsistent(GlyphFace& face) {
    EXPECT_GE(face.Height(), 0);
    // The list runs from ASCII to 0x10FFFF, the last Unicode code point, so lookups are also tried
    // with characters a face is unlikely to have.
    for (const char32_t cp :
         {U'A', U'g', U'\u00FC', U'\u2654', U'\U0001F600', char32_t(0x10FFFF)}) {
        (void)face.Has(cp);
        // No answer is acceptable from a damaged face. Metrics may be zero, as for a blank glyph,
        // but an image that is returned must have an area.
        if (const auto m = face.Metrics(cp)) {
            EXPECT_GE(m->width, 0);
            EXPECT_GE(m->rows, 0);
        }
        if (const auto image = face.Render(cp)) {
            EXPECT_GT(image->width, 0);
            EXPECT_GT(image->rows, 0);
            // Coverage holds one byte per pixel with no padding between rows. The casts come
            // before the multiplication, so the product is formed in size_t and not in int.
            EXPECT_EQ(image->coverage.size(), std::size_t(image->width) * std::size_t(image->rows));
        }
    }
}

TEST(GlyphFace, DamagedBytesOpenAsNothingOrStayConsistent) {
    const FreeTypeLibrary library = OpenFreeType();
    ASSERT_TRUE(library);
    const std::vector<std::uint8_t> sans = SansBytes();
    // The fixed offsets below rely on this: the largest overwritten block at a fixed place ends at
    // 200 + 64 = 264, and the shortest cut takes 300 bytes. With a smaller file the iterators
    // could run past the end.
    ASSERT_GT(sans.size(), 4096u);

    EXPECT_EQ(GlyphFace::FromBytes(library.get(), {}, 16, {}), nullptr);
    EXPECT_EQ(GlyphFace::FromBytes(library.get(), std::vector<std::uint8_t>(512, 0xA5), 16, {}),
              nullptr);
    // Twelve bytes are the length of an sfnt offset table, so the signature is intact but the
    // table records it announces are absent.
    const std::vector<std::uint8_t> header(sans.begin(), sans.begin() + 12);
    EXPECT_EQ(GlyphFace::FromBytes(library.get(), header, 16, {}), nullptr);

    std::vector<std::vector<std::uint8_t>> damaged;
    // A cut file may still open, because what is lost can be a table that is read late or not at
    // all. These cases are therefore held to consistency, not to a null result.
    for (const std::size_t size :
         {std::size_t(300), sans.size() / 8, sans.size() / 2, sans.size() - 1}) {
        damaged.emplace_back(sans.begin(), sans.begin() + std::ptrdiff_t(size));
    }
    // Table offsets and lengths pointing anywhere, and glyph data overwritten.
    for (const std::size_t at :
         {std::size_t(20), std::size_t(100), std::size_t(200), sans.size() / 3, sans.size() / 2}) {
        std::vector<std::uint8_t> bytes = sans;
        for (std::size_t i = at; i < at + 64 && i < bytes.size(); ++i) {
            // Flipping all the bits changes every byte in the block, whatever it held: 0x00
            // becomes 0xFF and 0x0F becomes 0xF0. A constant could have matched bytes already
            // there.
            bytes[i] = std::uint8_t(bytes[i] ^ 0xFF);
        }
        damaged.push_back(std::move(bytes));
    }
    for (const auto& bytes : damaged) {
        // The second style asks for bold and italic together, so thickening and slanting also run
        // on outlines that came from damaged data.
        for (const Synthesis style : {Synthesis{}, Synthesis{true, true}}) {
            if (auto face = GlyphFace::FromBytes(library.get(), bytes, 16, style)) {
                ExpectConsistent(*face);
            }
        }
    }
}

TEST(GlyphFace, MissingOrForeignFilesOpenAsNothing) {
    const FreeTypeLibrary library = OpenFreeType();
    ASSERT_TRUE(library);
    EXPECT_EQ(GlyphFace::FromFile(library.get(), "/nonexistent/face.ttf", 0, 16, {}), nullptr);
    // On Linux this path can be read but holds plain text, and its reported size is zero although
    // reading it yields data. The next one is a directory, not a file.
    EXPECT_EQ(GlyphFace::FromFile(library.get(), "/proc/self/status", 0, 16, {}), nullptr);
    EXPECT_EQ(GlyphFace::FromFile(library.get(), "/", 0, 16, {}), nullptr);
}

TEST(GlyphFace, SynthesisedBoldThickensAndItalicSlants) {
    const FreeTypeLibrary library = OpenFreeType();
    const std::vector<std::uint8_t> sans = SansBytes();
    auto plain = GlyphFace::FromBytes(library.get(), sans, 20, {});
    auto bold = GlyphFace::FromBytes(library.get(), sans, 20, {true, false});
    auto italic = GlyphFace::FromBytes(library.get(), sans, 20, {false, true});
    ASSERT_TRUE(plain && bold && italic);
    EXPECT_EQ(bold->Height(), plain->Height());

    const GlyphMetrics p = plain->Metrics(U'l').value();
    const GlyphMetrics b = bold->Metrics(U'l').value();
    const GlyphMetrics i = italic->Metrics(U'l').value();
    // The faces are opened at 20 pixels, so a tenth of the em is 2. The expected number depends on
    // that size and has to change with it.
    EXPECT_EQ(b.advance, p.advance + 2) << "a tenth of the em wider";
    EXPECT_EQ(i.advance, p.advance) << "slanting takes no room";

    const GlyphImage pi = plain->Render(U'l').value();
    const GlyphImage bi = bold->Render(U'l').value();
    const GlyphImage ii = italic->Render(U'l').value();
    auto ink = [](const GlyphImage& g) {
        int sum = 0;
        for (const std::uint8_t v : g.coverage) {
            sum += v;
        }
        return sum;
    };
    EXPECT_EQ(bi.width, pi.width + 2);
    // Ink is the sum of the coverage bytes, so half-covered edges count by their strength. The
    // product is taken before the division to keep the fraction: 101 * 3 / 2 is 151, while 3 / 2
    // alone would be 1.
    EXPECT_GT(ink(bi), ink(pi) * 3 / 2);
    EXPECT_EQ(ii.rows, pi.rows);
    EXPECT_GT(ii.width, pi.width) << "the top leans right of the foot";
}

// A face forgets what it drew once it has drawn many characters; drawn again, they are the same.
TEST(GlyphFace, CharactersDrawnAgainAfterManyOthersAreTheSame) {
    const FreeTypeLibrary library = OpenFreeType();
    const std::vector<std::uint8_t> sans = SansBytes();
    auto face = GlyphFace::FromBytes(library.get(), sans, 40, {true, true});
    ASSERT_TRUE(face);
    const std::vector<char32_t> probe = {U'A', U'g', U'\u00DF'};
    std::vector<GlyphImage> first;
    for (const char32_t cp : probe) {
        first.push_back(face->Render(cp).value());
    }
    // This draws 1503 code points, the probes among them. After the last probe, U+00DF, another
    // 1312 follow before the probes are asked for again.
    for (char32_t cp = 0x21; cp < 0x600; ++cp) {
        (void)face->Render(cp);
        (void)face->Metrics(cp);
    }
    for (std::size_t i = 0; i < probe.size(); ++i) {
        const GlyphImage again = face->Render(probe[i]).value();
        EXPECT_EQ(again.left, first[i].left);
        EXPECT_EQ(again.top, first[i].top);
        EXPECT_EQ(again.width, first[i].width);
        EXPECT_EQ(again.coverage, first[i].coverage);
    }
}

// A digest of a line's coverage, drawn in white on black.
std::uint64_t LineDigest(const char* name, int height, TFontStyles style,
                         const std::u16string& text) {
    TFont font;
    font.SetName(name);
    font.SetHeight(height);
    font.SetStyle(style);
    font.SetColor(clWhite);
    const TSize size = MeasureText(font, text);
    // The bitmap is wider than the measured line by three times the height, 33 pixels at -11, so
    // ink leaning past the last advance is still digested. Heights are negative here, hence the
    // absolute value.
    TBitmap bmp(size.cx + 3 * std::abs(height), size.cy);
    for (int y = 0; y < bmp.Height(); ++y) {
        std::fill(bmp.ScanLine(y), bmp.ScanLine(y) + bmp.Width(), 0u);
    }
    RenderText(bmp, {0, 0}, {0, 0, bmp.Width(), bmp.Height()}, font, text);
    std::uint64_t digest = 1469598103934665603ull;
    for (int y = 0; y < bmp.Height(); ++y) {
        for (int x = 0; x < bmp.Width(); ++x) {
            // White on black gives equal colour channels, so the lowest byte stands for the whole
            // pixel. Multiplying after each step makes the result depend on the order of the
            // pixels as well as their values.
            digest = (digest ^ (bmp.ScanLine(y)[x] & 0xFF)) * 1099511628211ull;
        }
    }
    // The bitmap's size comes from MeasureText, so mixing it in makes a changed measurement show
    // up too, with the width from bit 48 and the height from bit 32.
    return digest ^ (std::uint64_t(bmp.Width()) << 48) ^ (std::uint64_t(bmp.Height()) << 32);
}

// The game's faces, sizes and styles, with what a line of each looked like when it was first
// drawn (FreeType 2.12's hinting and rasteriser): a change of hinting, of the synthesised
// styles or of the placement shows here.
TEST(GlyphFace, LinesKeepTheirPixels) {
    struct Case {
        const char* name;
        int height;
        TFontStyles style;
        std::u16string text;
        std::uint64_t digest;
    };
    // The last case puts Latin, Hebrew and Arabic in one line, so its digest also depends on the
    // order of right-to-left runs and on joined letter shapes.
    const Case cases[] = {
        {"Tahoma", -11, {}, u"Schüsse: 15  Zeit 0,348 s", 0x4d12cddeda014aaeull},
        {"Tahoma", -12, {}, u"Möchten Sie wirklich beenden?", 0x3e68a20bd43513abull},
        {"Arial", -13, {false, true, false}, u"Bestenliste – Ärger", 0xba6caa56b85fabfaull},
        {"Arial", -15, {true, true, false}, u"Reaktion 1234567890", 0xba411f9dc5c5a54cull},
        {"Arial", -16, {false, true, false}, u"Grum getroffen!", 0x4eb186035e0e0c27ull},
        {"Courier New", -20, {true, true, false}, u"Jürgen  0,312", 0x7667a57a6cc0a49eull},
        {"Courier New", -20, {false, true, false}, u"gjpqy|ß", 0x0cd953f7a4d075f6ull},
        {"Tahoma",
         -11,
         {true, true, false},
         u"Anna \u05E9\u05DC\u05D5\u05DD \u0633\u0644\u0627\u0645",
         0x0ad795ed18750f3cull},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LineDigest(c.name, c.height, c.style, c.text), c.digest) << c.name << c.height;
    }
}

} // namespace
