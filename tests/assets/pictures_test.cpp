// Every picture the game loads: found by name in either case, of the catalogue's size and
// depth, with the key colour where the game reads it, exact in the palette, and used by no
// drawn pixel by accident.

#include "AssetBytes.h"
#include "platform/pictures/TBitmap.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <set>
#include <vector>

namespace {

using namespace assettest;

// Compares the embedded bitmaps with a table of expected sizes, depths and key colours, and the
// embedded resource list with the full set of names. The table drives two parameterised suites,
// one over all its rows and one over the 8-bit rows, and it also supplies the picture names for
// the check of the resource list. A row's key kind decides which pixels are examined: one corner,
// the corners of each frame, the whole picture or none. Tests that look resources up by name need
// InstallTable first, from the fixture or by their own call; those that walk EmbeddedResources do
// without it.
enum class Key { BottomLeft, CodeRed, TopLeft, Opaque };

// The width is that of the whole strip and has to divide evenly by the frames: FORM1_START_UP is
// 148 wide with 2 frames of 74. The defaults at the end let most rows stop after the colour.
struct PictureCase {
    const char* name;
    int width;
    int height;
    int bits;
    Key key;
    ui::TColor colour; // the key colour; unused for Opaque
    int frames = 1;    // button strips
    // Read only by the palette suite, so it has an effect on 8-bit rows alone; the default of 256
    // is the most such a picture can show.
    int maxColours = 256;
};

constexpr ui::TColor kYellow = ui::RGB(255, 255, 0);
constexpr ui::TColor kRed = ui::RGB(255, 0, 0);
constexpr ui::TColor kGreen = ui::RGB(0, 255, 0);
constexpr ui::TColor kBlue = ui::RGB(0, 0, 255);
constexpr ui::TColor kWhite = ui::RGB(255, 255, 255);
constexpr ui::TColor kBlack = ui::RGB(0, 0, 0);
constexpr ui::TColor kLightBlue = ui::RGB(133, 159, 250);
constexpr ui::TColor kBrown = ui::RGB(111, 80, 53);
constexpr ui::TColor kPale = ui::RGB(180, 222, 255);

// GoogleTest finds this overload by argument type and prints the name in its messages instead of
// the raw bytes of the struct.
void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.name;
}

// The vector is built once, on the first call, and handed out by reference. Callers take begin()
// and end() from separate calls, which works only because both refer to the same object.
const std::vector<PictureCase>& Pictures() {
    static const std::vector<PictureCase> cases = {
        {"GR", 109, 135, 8, Key::BottomLeft, kYellow},
        {"GR2", 82, 102, 8, Key::BottomLeft, kYellow},
        {"GR3", 58, 72, 8, Key::BottomLeft, kYellow},
        {"FO", 109, 135, 24, Key::BottomLeft, kYellow},
        {"FO2", 82, 102, 24, Key::BottomLeft, kYellow},
        {"FO3", 58, 72, 24, Key::BottomLeft, kYellow},
        {"WH", 109, 135, 8, Key::BottomLeft, kYellow},
        {"WH2", 82, 102, 8, Key::BottomLeft, kYellow},
        {"WH3", 58, 72, 8, Key::BottomLeft, kYellow},
        {"SMG", 109, 135, 8, Key::BottomLeft, kYellow},
        {"SMM", 82, 102, 24, Key::BottomLeft, kYellow},
        {"SMK", 58, 72, 8, Key::BottomLeft, kYellow},
        {"K1", 67, 56, 8, Key::BottomLeft, kYellow},
        {"K2", 51, 42, 8, Key::BottomLeft, kYellow},
        {"K3", 36, 30, 8, Key::BottomLeft, kYellow},
        {"TOT", 109, 135, 24, Key::BottomLeft, kYellow},
        {"TOTW", 109, 135, 24, Key::BottomLeft, kYellow},
        {"MAT", 109, 135, 8, Key::BottomLeft, kYellow},
        {"MAT2", 109, 135, 8, Key::BottomLeft, kYellow},
        {"TFL", 350, 167, 24, Key::Opaque, 0},
        {"SX", 1000, 81, 8, Key::CodeRed, kRed, 1, 3},
        {"STAB", 45, 8, 8, Key::Opaque, 0},
        {"PA", 16, 51, 8, Key::BottomLeft, kWhite},
        {"PG", 16, 51, 24, Key::BottomLeft, kLightBlue},
        {"GRUM", 30, 30, 8, Key::BottomLeft, kRed},
        {"KG", 30, 30, 24, Key::BottomLeft, kRed},
        {"EIS", 98, 45, 24, Key::BottomLeft, kRed},

        {"FORM1_HIMMEL", 1000, 197, 8, Key::BottomLeft, kRed},
        {"FORM1_IMAGE1", 1000, 475, 8, Key::BottomLeft, kRed},
        {"FORM1_UNTEN", 1000, 397, 8, Key::CodeRed, kRed},
        {"FORM1_VORNE", 1000, 197, 8, Key::CodeRed, kRed},
        {"FORM1_HINTEN", 58, 72, 8, Key::BottomLeft, kYellow},
        {"FORM1_MITTE", 82, 102, 8, Key::BottomLeft, kYellow},
        {"FORM1_VORN", 109, 135, 8, Key::BottomLeft, kYellow},
        {"FORM1_EINMAL", 136, 170, 8, Key::BottomLeft, kBlue},
        {"FORM1_SCHRIFT", 133, 74, 8, Key::BottomLeft, kLightBlue},
        {"FORM1_BITTE", 313, 24, 24, Key::BottomLeft, kLightBlue},
        {"FORM1_SCHUSS", 346, 111, 8, Key::Opaque, 0},
        {"FORM1_NOWEI", 350, 167, 8, Key::Opaque, 0},
        {"FORM1_KAPPE", 40, 72, 24, Key::BottomLeft, kBlue},
        {"FORM1_STIL", 23, 4, 24, Key::Opaque, 0},
        {"FORM1_SCHWARZ", 126, 60, 8, Key::Opaque, 0},
        {"FORM1_SEK", 92, 18, 24, Key::Opaque, 0},
        {"FORM1_MEHR", 17, 18, 24, Key::Opaque, 0},
        {"FORM1_ALLES", 338, 72, 8, Key::BottomLeft, kRed},
        {"FORM1_MUNI", 210, 42, 8, Key::BottomLeft, kBrown},
        {"FORM1_ERLEDIGT", 243, 42, 8, Key::BottomLeft, kBrown},
        {"FORM1_HUF", 290, 290, 8, Key::BottomLeft, kBlue},
        {"FORM1_ERW", 186, 89, 8, Key::BottomLeft, kWhite},
        {"FORM1_GEW", 185, 88, 8, Key::BottomLeft, kBlack, 1, 2},
        {"FORM1_LINKS", 32, 48, 8, Key::BottomLeft, kYellow},
        {"FORM1_RECHTS", 33, 48, 8, Key::BottomLeft, kYellow},
        {"FORM1_FLECK", 40, 36, 8, Key::BottomLeft, kBlack, 1, 4},

        {"FORM1_AUS_UP", 33, 33, 24, Key::TopLeft, kYellow},
        {"FORM1_AUS_DOWN", 33, 33, 24, Key::TopLeft, kYellow},
        {"FORM1_MIN_UP", 33, 33, 24, Key::TopLeft, kRed},
        {"FORM1_MIN_DOWN", 33, 33, 24, Key::TopLeft, kRed},
        {"FORM1_START_UP", 148, 33, 24, Key::TopLeft, kRed, 2},
        {"FORM1_START_DOWN", 74, 33, 24, Key::TopLeft, kRed},
        {"FORM1_OK_UP", 148, 33, 24, Key::TopLeft, kGreen, 2},
        {"FORM1_OK_DOWN", 74, 33, 24, Key::TopLeft, kGreen},
        {"FORM1_LISTE_UP", 148, 33, 24, Key::TopLeft, kPale, 2},
        {"FORM1_LISTE_DOWN", 74, 33, 24, Key::TopLeft, kPale},
        {"FORM1_GRAD_UP", 148, 33, 24, Key::TopLeft, kPale, 2},
        {"FORM1_GRAD_DOWN", 74, 33, 24, Key::TopLeft, kPale},

        {"FORM2_IMAGE1", 358, 23, 8, Key::BottomLeft, ui::RGB(78, 94, 147)},
        {"FORM2_IMAGE2", 164, 27, 8, Key::BottomLeft, kLightBlue},
        {"FORM2_IMAGE3", 327, 23, 24, Key::BottomLeft, ui::RGB(134, 86, 52)},
        {"FORM2_OK_UP", 148, 33, 24, Key::TopLeft, kGreen, 2},
        {"FORM2_OK_DOWN", 74, 33, 24, Key::TopLeft, kGreen},
        {"FORM2_LOE_UP", 111, 33, 24, Key::TopLeft, kRed},
        {"FORM2_LOE_DOWN", 111, 33, 24, Key::TopLeft, kRed},
        {"FORM5_IMAGE1", 110, 27, 8, Key::BottomLeft, kLightBlue},

        {"FORM3_IMAGE1", 133, 74, 24, Key::BottomLeft, ui::RGB(255, 152, 203)},
        {"FORM3_IMAGE2", 353, 50, 8, Key::BottomLeft, ui::RGB(255, 128, 128)},
        {"FORM3_OK_UP", 74, 33, 24, Key::TopLeft, kGreen},
        {"FORM3_OK_DOWN", 74, 33, 24, Key::TopLeft, kGreen},

        {"FORM4_IMAGE1", 384, 298, 8, Key::Opaque, 0},
        {"FORM4_OK_UP", 67, 30, 8, Key::TopLeft, ui::RGB(141, 178, 235)},
        {"FORM4_OK_DOWN", 67, 30, 8, Key::TopLeft, ui::RGB(141, 178, 235)},
    };
    return cases;
}

// The name becomes part of the test name, so it has to be unique in the table and made of letters,
// digits and underscores.
std::string CaseName(const testing::TestParamInfo<PictureCase>& info) {
    return info.param.name;
}

class Picture : public testing::TestWithParam<PictureCase> {
protected:
    void SetUp() override { InstallTable(); }
};

TEST_P(Picture, IsFoundInEitherCaseWithTheCataloguedSizeAndDepth) {
    const PictureCase& c = GetParam();
    const auto file = ui::FindResource(c.name, ui::ResourceType::Bitmap);
    ASSERT_FALSE(file.empty());
    const auto lower = ui::FindResource(Lower(c.name), ui::ResourceType::Bitmap);
    // Comparing the pointers, not the contents, requires both spellings to lead to the same stored
    // bytes.
    EXPECT_EQ(lower.data(), file.data());

    ASSERT_TRUE(Tag(file, 0, "BM"));
    EXPECT_EQ(U32(file, 2), file.size());
    EXPECT_EQ(U32(file, 14), 40u); // a plain info header
    EXPECT_EQ(U32(file, 18), std::uint32_t(c.width));
    // A bitmap stored top-down has a negative height and would fail here, so the rows must be
    // stored bottom-up.
    EXPECT_EQ(U32(file, 22), std::uint32_t(c.height));
    EXPECT_EQ(U16(file, 28), std::uint32_t(c.bits));
    EXPECT_EQ(U32(file, 30), 0u); // uncompressed
    // In an 8-bit file a colour count of 0 means the full 256; a 24-bit file is expected to have
    // no palette at all.
    const std::uint32_t palette = c.bits == 8 ? (U32(file, 46) ? U32(file, 46) : 256) : 0;
    // Rows are padded to 4 bytes: 109 pixels take 112 bytes at 8 bits, and 328 bytes at 24 bits,
    // where the pixels themselves need 327.
    const std::uint32_t row = (std::uint32_t(c.width) * std::uint32_t(c.bits) + 31) / 32 * 4;
    // The pixels follow the 14 + 40 bytes of headers and the 4-byte palette entries without a gap;
    // the size check below also rules out trailing bytes.
    EXPECT_EQ(U32(file, 10), 54 + 4 * palette);
    EXPECT_EQ(file.size(), 54 + 4 * palette + row * std::uint32_t(c.height));

    ui::TBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromBMP(file));
    EXPECT_EQ(bitmap.Width(), c.width);
    EXPECT_EQ(bitmap.Height(), c.height);
}

TEST_P(Picture, HasItsKeyColourWhereTheGameReadsIt) {
    const PictureCase& c = GetParam();
    ui::TBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromResourceName(Lower(c.name)));
    switch (c.key) {
    case Key::BottomLeft:
        // Pixel counts rows from the top, so the bottom left corner is in row height - 1.
        EXPECT_EQ(bitmap.Pixel(0, c.height - 1), c.colour);
        break;
    case Key::TopLeft: {
        // The key cuts off the corners of every frame and nothing of the face.
        const int frameWidth = c.width / c.frames;
        for (int f = 0; f < c.frames; ++f) {
            const int left = f * frameWidth;
            const int right = left + frameWidth - 1;
            for (auto [x, y] :
                 {std::pair{left, 0}, {right, 0}, {left, c.height - 1}, {right, c.height - 1}}) {
                EXPECT_EQ(bitmap.Pixel(x, y), c.colour) << "corner " << x << "," << y;
            }
        }
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                // Folds the strip back into one frame: with frames of 74, x = 80 is column 6 of
                // the second frame, and x = 147 is column 73, its right edge.
                const int fx = x % frameWidth;
                const int cornerX = std::min(fx, frameWidth - 1 - fx);
                const int cornerY = std::min(y, c.height - 1 - y);
                // The sum is the number of steps to the nearest corner of the frame. Up to 3
                // steps, which is a triangle of 10 pixels in each corner, the key colour is
                // allowed; in column 0, row 3 is still exempt and row 4 is not.
                if (cornerX + cornerY > 3) {
                    ASSERT_NE(bitmap.Pixel(x, y), c.colour) << "face pixel " << x << "," << y;
                }
            }
        }
        break;
    }
    case Key::CodeRed: {
        int red = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                // The count compares with kRed and not with the row's own colour, so a CodeRed row
                // has to carry kRed, as the present ones do.
                red += bitmap.Pixel(x, y) == kRed;
            }
        }
        EXPECT_GT(red, 0) << "the sky the code keys out";
        break;
    }
    case Key::Opaque:
        break;
    }
}

// Filters by depth because a 24-bit file has no palette for the suite below to read.
std::vector<PictureCase> PalettePictures() {
    std::vector<PictureCase> out;
    std::copy_if(Pictures().begin(), Pictures().end(), std::back_inserter(out),
                 [](const PictureCase& c) { return c.bits == 8; });
    return out;
}

// Takes over the parameter type and SetUp. It needs a name of its own because GoogleTest attaches
// a list of values to a suite, and this one gets the shorter list.
class PalettePicture : public Picture {};

TEST_P(PalettePicture, KeepsTheKeyExactAndStaysWithinItsColourCount) {
    const PictureCase& c = GetParam();
    const auto file = ui::FindResource(c.name, ui::ResourceType::Bitmap);
    const std::uint32_t count = U32(file, 46) ? U32(file, 46) : 256;
    std::set<ui::TColor> palette;
    int keyEntries = 0;
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::size_t at = 54 + 4 * std::size_t(i);
        // A palette entry is stored as blue, green, red and a spare byte, so the offsets run
        // backwards.
        const ui::TColor colour = ui::RGB(file[at + 2], file[at + 1], file[at]);
        palette.insert(colour);
        // The test for Opaque matters because those rows carry colour 0, which would otherwise
        // match a black entry.
        keyEntries += c.key != Key::Opaque && colour == c.colour;
    }
    if (c.key != Key::Opaque) {
        // None would mean that the key was shifted when the colours were reduced; a second one
        // would let pixels with another index show the same key colour.
        EXPECT_EQ(keyEntries, 1) << "exactly one palette entry holds the key";
    }
    ui::TBitmap bitmap;
    ASSERT_TRUE(bitmap.LoadFromBMP(file));
    std::set<ui::TColor> used;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            used.insert(bitmap.Pixel(x, y));
        }
    }
    // Counts the colours that pixels really use, not the palette entries: FORM1_GEW may show 2 and
    // FORM1_FLECK 4, however long their palettes are.
    EXPECT_LE(int(used.size()), c.maxColours);
}

INSTANTIATE_TEST_SUITE_P(Catalogue, Picture, testing::ValuesIn(Pictures()), CaseName);
INSTANTIATE_TEST_SUITE_P(Catalogue, PalettePicture, testing::ValuesIn(PalettePictures()), CaseName);

TEST(PictureFaces, PressedFacesShareTheKeyOfTheirReleasedFace) {
    InstallTable();
    for (const char* button : {"FORM1_AUS", "FORM1_MIN", "FORM1_START", "FORM1_OK", "FORM1_LISTE",
                               "FORM1_GRAD", "FORM2_OK", "FORM2_LOE", "FORM3_OK", "FORM4_OK"}) {
        ui::TBitmap up, down;
        ASSERT_TRUE(up.LoadFromResourceName(std::string(button) + "_UP")) << button;
        ASSERT_TRUE(down.LoadFromResourceName(std::string(button) + "_DOWN")) << button;
        // Only the first pixel is compared, since the two pictures may differ in width:
        // FORM1_START_UP holds two frames and FORM1_START_DOWN one.
        EXPECT_EQ(down.Pixel(0, 0), up.Pixel(0, 0)) << button;
    }
}

TEST(PictureFaces, SharedFacesAreTheSamePictures) {
    InstallTable();
    // Copies into a vector because std::span has no comparison of its own.
    auto bytes = [](const char* name) {
        const auto span = ui::FindResource(name, ui::ResourceType::Bitmap);
        return std::vector<std::uint8_t>(span.begin(), span.end());
    };
    EXPECT_EQ(bytes("FORM2_OK_UP"), bytes("FORM1_OK_UP"));
    EXPECT_EQ(bytes("FORM2_OK_DOWN"), bytes("FORM1_OK_DOWN"));
    // FORM3_OK_UP is not compared with FORM1_OK_UP: it is a single frame 74 wide, while the other
    // is a strip of 148.
    EXPECT_EQ(bytes("FORM3_OK_DOWN"), bytes("FORM1_OK_DOWN"));
}

// The table holds exactly the catalogue: a resource the game asks for that is missing, or a
// stray one, shows up here.
TEST(ResourceTable, HoldsEveryCataloguedResourceOnceInUpperCase) {
    std::set<std::string> expected;
    for (const PictureCase& c : Pictures()) {
        expected.insert(c.name);
    }
    // The sounds, cursors and icons, which have no row in the picture table. A new resource of
    // these kinds has to be added here, or the comparison at the end fails.
    for (const char* other :
         {"START", "BEG", "BUMP", "SHOT", "EN",   "EX",       "APP",   "BOTH",
          "ZU",    "WEI", "ZSCH", "POW",  "KLCK", "A5",       "BRUCH", "KAR",
          "ED",    "PKT", "NEU",  "HAND", "RING", "MAINICON", "ZZZ",   "WINDOWICON"}) {
        expected.insert(other);
    }
    std::set<std::string> found;
    for (const ui::ResourceEntry& e : EmbeddedResources()) {
        // Has to stop the test, because the next line builds a string from the pointer.
        ASSERT_NE(e.name, nullptr);
        // The name alone is the key, so two resources of different types may not share one either.
        EXPECT_TRUE(found.insert(e.name).second) << "twice: " << e.name;
        const std::string_view name(e.name);
        EXPECT_TRUE(
            std::none_of(name.begin(), name.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            << e.name << " is not upper case";
        EXPECT_GT(e.size, 0u) << e.name;
    }
    // Comparing whole sets catches both a missing name and an extra one.
    EXPECT_EQ(found, expected);
}

TEST(ResourceTable, EmbedsTheBytesOfTheFilesUnderBuildAssets) {
    const std::pair<ui::ResourceType, const char*> extensions[] = {
        {ui::ResourceType::Bitmap, ".bmp"},
        {ui::ResourceType::Wave, ".wav"},
        {ui::ResourceType::Cursor, ".cur"},
        {ui::ResourceType::Data, ".ani"},
        {ui::ResourceType::Icon, ".ico"}};
    for (const ui::ResourceEntry& e : EmbeddedResources()) {
        const char* ext = "";
        for (const auto& [type, extension] : extensions) {
            // The last matching pair wins, and each type is listed once; a new resource type needs
            // a pair here for its file to be found.
            ext = type == e.type ? extension : ext;
        }
        // The table's upper-case name is used as it stands, so on a case-sensitive file system the
        // files must be named in upper case too.
        std::ifstream in(std::string(SKV_BINARY_DIR) + "/assets/" + e.name + ext, std::ios::binary);
        const std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in),
                                             std::istreambuf_iterator<char>()};
        // The form of std::equal with both ends compares lengths as well, so it does not read past
        // the shorter range. A file that cannot be opened gives an empty vector and fails for any
        // entry with a size above 0.
        EXPECT_TRUE(std::equal(file.begin(), file.end(), e.data, e.data + e.size) &&
                    file.size() == e.size)
            << e.name << ext;
    }
}

} // namespace
