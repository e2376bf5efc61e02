// The generator on small fixtures: anti-aliased edges are cut at half coverage instead of
// blending into the key, drawn pixels of the key colour are moved off it, and a broken
// recipe fails the build with its line instead of making a silent sound.

#include "platform/pictures/TBitmap.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

class Generator : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "skv-assetgen-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path Write(const std::string& name, const std::string& text) const {
        std::ofstream(dir_ / name) << text;
        return dir_ / name;
    }
    // Runs the generator; returns its exit status, its error output in *errors.
    int Run(const std::string& args, std::string* errors = nullptr) const {
        const fs::path log = dir_ / "stderr.txt";
        const std::string command =
            std::string(SKV_BINARY_DIR) + "/assets/skv_assetgen " + args + " 2>" + log.string();
        const int status = std::system(command.c_str());
        if (errors) {
            std::ifstream in(log);
            errors->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return status;
    }
    ui::TBitmap Bitmap(const fs::path& path) const {
        std::ifstream in(path, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
        ui::TBitmap bitmap;
        EXPECT_TRUE(bitmap.LoadFromBMP(bytes));
        return bitmap;
    }

    fs::path dir_;
};

// A brown disc with soft edges and, inside it, a square drawn in the key colour itself.
constexpr const char* kDisc = "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'>"
                              "<circle cx='20' cy='20' r='15' fill='#5a5046'/>"
                              "<rect x='16' y='16' width='8' height='8' fill='#ffff00'/></svg>";

TEST_F(Generator, CutsEdgesAndKeepsDrawnPixelsOffTheKey) {
    const fs::path svg = Write("disc.svg", kDisc);
    for (const char* bits : {"8", "24"}) {
        SCOPED_TRACE(std::string(bits) + " bits");
        const fs::path out = dir_ / "disc.bmp";
        ASSERT_EQ(Run(std::string("bitmap --name DISC --size 40x40 --bits ") + bits +
                      " --key bl:FFFF00 --look warm --svg " + svg.string() + " --out " +
                      out.string()),
                  0);
        const ui::TBitmap disc = Bitmap(out);
        const ui::TColor key = ui::RGB(255, 255, 0);
        EXPECT_EQ(disc.Pixel(0, 39), key);
        EXPECT_EQ(disc.Pixel(20, 20) == key, false) << "the yellow square stays solid";
        const ui::TColor square = disc.Pixel(20, 20);
        EXPECT_GE(ui::GetRValue(square), 250);
        EXPECT_LE(ui::GetBValue(square), 5);
        // Every pixel is either the key or close to a drawn colour: no half-yellow blends.
        for (int y = 0; y < 40; ++y) {
            for (int x = 0; x < 40; ++x) {
                const ui::TColor c = disc.Pixel(x, y);
                const bool brown = std::abs(ui::GetRValue(c) - 0x5a) < 12 &&
                                   std::abs(ui::GetGValue(c) - 0x50) < 12 &&
                                   std::abs(ui::GetBValue(c) - 0x46) < 12;
                const bool yellowish = ui::GetRValue(c) > 240 && ui::GetGValue(c) > 240;
                ASSERT_TRUE(c == key || brown || yellowish) << x << "," << y;
                if (yellowish && c != key) {
                    EXPECT_TRUE(x >= 16 && x < 24 && y >= 16 && y < 24) << x << "," << y;
                }
            }
        }
    }
}

TEST_F(Generator, RejectsABrokenRecipeNamingItsLine) {
    const fs::path recipe = Write("bad.txt", "seed 1\nnoise at=0 len=0.1 gian=1\n");
    std::string errors;
    EXPECT_NE(Run("wave --rate 11025 --bits 8 --bytes 100 --recipe " + recipe.string() + " --out " +
                      (dir_ / "bad.wav").string(),
                  &errors),
              0);
    EXPECT_NE(errors.find("line 2"), std::string::npos) << errors;
    EXPECT_NE(errors.find("gian"), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(dir_ / "bad.wav"));
}

TEST_F(Generator, RejectsAnUnreadableDrawing) {
    const fs::path svg = Write("broken.svg", "<svg");
    EXPECT_NE(Run("bitmap --name X --size 8x8 --bits 24 --key none --look plain --svg " +
                  svg.string() + " --out " + (dir_ / "x.bmp").string()),
              0);
    EXPECT_FALSE(fs::exists(dir_ / "x.bmp"));
}

} // namespace
