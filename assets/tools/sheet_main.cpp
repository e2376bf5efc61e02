// The contact sheet: every picture of the catalogue at 1:1 with its name, the cursors and
// icons over a checkerboard, and each sound's waveform, in one PNG to look at. Pictures whose
// earlier drawing lies in BEFORE_DIR (same name) are also shown beside it, small ones enlarged.
//   skv_sheet catalogue.txt ASSET_DIR OUT.png [BEFORE_DIR]

#include "BmpFile.h"
#include "Bytes.h"
#include "Text.h"
#include "WaveFile.h"

#include <algorithm>
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace assets;

// Pixels. kGap is the margin and the space between tiles; kLabel is the strip under each picture
// for its name, whose baseline Paint sets 12 pixels below the picture.
constexpr int kSheetWidth = 2060;
constexpr int kGap = 12;
constexpr int kLabel = 16;

struct Entry {
    std::string name;
    std::string kind;
};

struct Tile {
    std::string label;
    RgbaImage image; // alpha 0 shows the checkerboard (cursor and icon masks)
};

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One image of an icon or cursor file: an 8- or 24-bit DIB with its AND mask.
std::optional<RgbaImage> DecodeDib(std::span<const std::uint8_t> d) {
    const auto width = int(Read32(d, 4));
    // The stored height counts the colour rows and the mask rows together, so 64 means a picture
    // 32 high.
    const int height = int(Read32(d, 8)) / 2;
    const auto bits = Read16(d, 14);
    if (width <= 0 || width > 256 || height <= 0 || height > 256 || (bits != 8 && bits != 24)) {
        return std::nullopt;
    }
    const std::size_t palette = 40;
    // A palette of 256 four-byte entries follows the 40-byte header at 8 bits; at 24 bits the
    // pixels follow it directly.
    const std::size_t colours = palette + (bits == 8 ? 1024 : 0);
    // Rows are padded to 4 bytes. Ten pixels at 24 bits are 240 bits, so (240 + 31) / 32 = 8 words
    // or 32 bytes; their mask row takes 1 word.
    const std::size_t colourRow = ((std::size_t(width) * bits + 31) / 32) * 4;
    const std::size_t maskRow = ((std::size_t(width) + 31) / 32) * 4;
    const std::size_t mask = colours + colourRow * std::size_t(height);
    if (mask + maskRow * std::size_t(height) > d.size()) {
        return std::nullopt;
    }
    RgbaImage image(width, height);
    for (int y = 0; y < height; ++y) {
        const std::size_t row = std::size_t(height - 1 - y);
        for (int x = 0; x < width; ++x) {
            std::size_t at = colours + row * colourRow + std::size_t(x) * 3;
            // At 8 bits the pixel byte is an index, and the position moves to its palette entry.
            // Either way it ends on three bytes in the order blue, green, red.
            if (bits == 8) {
                at = palette + 4 * std::size_t(d[colours + row * colourRow + std::size_t(x)]);
            }
            // The leftmost pixel is the top bit of its mask byte: x = 10 tests byte 1 with 0x80 >>
            // 2 = 0x20. A set bit with black means see-through, a set bit with any other colour
            // means invert the screen.
            const bool clear = d[mask + row * maskRow + std::size_t(x) / 8] & (0x80 >> (x % 8));
            const bool inverts = clear && (d[at] | d[at + 1] | d[at + 2]) != 0;
            // Inverting pixels show as magenta: the sheet has no screen below them.
            image.at(x, y) = inverts
                                 ? Rgba{255, 0, 255, 255}
                                 : Rgba{d[at + 2], d[at + 1], d[at], std::uint8_t(clear ? 0 : 255)};
        }
    }
    return image;
}

// Cursors are small: a 4x copy shows their pixels.
RgbaImage Enlarge(const RgbaImage& image, int factor) {
    // Integer division repeats each source pixel factor times both ways, with no blending. A
    // factor of 1 gives a plain copy, which PairTile uses.
    RgbaImage big(image.width * factor, image.height * factor);
    for (int y = 0; y < big.height; ++y) {
        for (int x = 0; x < big.width; ++x) {
            big.at(x, y) = image.at(x / factor, y / factor);
        }
    }
    return big;
}

// Each image of an .ico/.cur file (or of each frame of an .ani file) as its own tile.
void IconTiles(const std::string& name, std::span<const std::uint8_t> file,
               std::vector<Tile>& out) {
    if (file.size() > 12 && std::string(file.begin(), file.begin() + 4) == "RIFF") {
        int frame = 0;
        for (std::size_t at = 12; at + 8 <= file.size();) {
            const std::string tag(file.begin() + std::ptrdiff_t(at),
                                  file.begin() + std::ptrdiff_t(at) + 4);
            const std::uint32_t size = Read32(file, at + 4);
            // Steps over the tag, size and list type only, so the walk goes on inside the list and
            // meets its "icon" chunks. Using the size here would jump past the frames.
            if (tag == "LIST") {
                at += 12;
                continue;
            }
            if (tag == "icon" && at + 8 + size <= file.size()) {
                // Each frame is a whole cursor or icon file, so it goes through the directory code
                // below under the name "NAME 0", "NAME 1" and so on.
                IconTiles(name + " " + std::to_string(frame++), file.subspan(at + 8, size), out);
            }
            at += 8 + size + size % 2;
        }
        return;
    }
    const unsigned count = Read16(file, 4);
    for (unsigned i = 0; i < count; ++i) {
        // The directory starts after a 6-byte header, with 16 bytes per image: for i = 1 the size
        // is at 30 and the offset, from the start of the file, at 34.
        const std::uint32_t size = Read32(file, 6 + 16 * i + 8);
        const std::uint32_t offset = Read32(file, 6 + 16 * i + 12);
        // Widened so that the sum of two 32-bit values cannot wrap round and pass the test.
        if (std::uint64_t(offset) + size > file.size()) {
            continue;
        }
        if (auto image = DecodeDib(file.subspan(offset, size))) {
            out.push_back({Printf("%s %dx%d", name.c_str(), image->width, image->height), *image});
            if (Read16(file, 2) == 2) {
                out.push_back({name + " x4", Enlarge(*image, 4)});
            }
        }
    }
}

// The earlier and the present picture side by side, a see-through gap between them.
Tile PairTile(const std::string& name, const RgbaImage& before, const RgbaImage& after,
              int factor) {
    const int gap = 6;
    const RgbaImage a = Enlarge(before, factor);
    const RgbaImage b = Enlarge(after, factor);
    RgbaImage pair(a.width + gap + b.width, std::max(a.height, b.height));
    for (int y = 0; y < pair.height; ++y) {
        for (int x = 0; x < pair.width; ++x) {
            if (x < a.width && y < a.height) {
                pair.at(x, y) = a.at(x, y);
            } else if (x >= a.width + gap && y < b.height) {
                pair.at(x, y) = b.at(x - a.width - gap, y);
            }
        }
    }
    const std::string scale = factor > 1 ? Printf(" x%d", factor) : std::string();
    return {name + scale + ": before | after", std::move(pair)};
}

Tile WaveTile(const std::string& name, const DecodedWave& wave) {
    const int width = 480;
    const int height = 70;
    RgbaImage image(width, height);
    for (Rgba& p : image.pixels) {
        p = {24, 28, 40, 255};
    }
    const std::size_t n = wave.samples.size();
    for (int x = 0; x < width && n > 0; ++x) {
        // Column x stands for samples a to b - 1: with 4800 samples, column 1 covers 10 to 19.
        // Raising b to at least a + 1 gives each column a sample when there are fewer than 480.
        const std::size_t a = n * std::size_t(x) / std::size_t(width);
        const std::size_t b = std::max(a + 1, n * std::size_t(x + 1) / std::size_t(width));
        // Starting at 0 makes each bar touch the centre line, so silence shows as a thin line.
        double lo = 0, hi = 0;
        for (std::size_t i = a; i < b && i < n; ++i) {
            lo = std::min(lo, wave.samples[i]);
            hi = std::max(hi, wave.samples[i]);
        }
        // Maps 1 to row 0 and -1 to row 69, so samples in [-1, 1] stay inside the tile.
        const int top = int(std::lround((1 - hi) * (height - 1) / 2));
        const int bottom = int(std::lround((1 - lo) * (height - 1) / 2));
        for (int y = top; y <= bottom; ++y) {
            image.at(x, y) = {120, 210, 140, 255};
        }
    }
    const double seconds = wave.rate > 0 ? double(n) / wave.rate : 0;
    return {Printf("%s  %d Hz %d bit %.3f s", name.c_str(), wave.rate, wave.bits, seconds),
            std::move(image)};
}

void Paint(cairo_t* cr, const Tile& tile, int left, int top) {
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tile.image.width, tile.image.height),
        cairo_surface_destroy);
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < tile.image.height; ++y) {
        for (int x = 0; x < tile.image.width; ++x) {
            Rgba p = tile.image.at(x, y);
            // Any alpha above 0 is drawn opaque, so soft edges show at full strength.
            if (p.a == 0) {
                const bool dark = ((x / 4) + (y / 4)) % 2;
                p = dark ? Rgba{150, 150, 150, 255} : Rgba{210, 210, 210, 255};
            }
            // Cairo takes each pixel as a native-endian 32-bit word, so the word is built by
            // shifts and copied whole; rows are stride bytes apart, which may exceed width * 4.
            const std::uint32_t argb =
                0xFF000000u | std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | p.b;
            std::memcpy(data + std::ptrdiff_t(y) * stride + std::ptrdiff_t(x) * 4, &argb, 4);
        }
    }
    cairo_surface_mark_dirty(surface.get());
    cairo_set_source_surface(cr, surface.get(), left, top);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
    cairo_move_to(cr, left, top + tile.image.height + 12);
    cairo_show_text(cr, tile.label.c_str());
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: skv_sheet catalogue.txt ASSET_DIR OUT.png [BEFORE_DIR]\n");
        return 1;
    }
    std::vector<Entry> entries;
    std::ifstream catalogue(argv[1]);
    for (std::string line; std::getline(catalogue, line);) {
        std::istringstream words(line);
        Entry e;
        if (words >> e.name >> e.kind && e.name[0] != '#') {
            entries.push_back(e);
        }
    }
    const std::string dir = argv[2];
    const std::string beforeDir = argc == 5 ? argv[4] : "";
    std::vector<Tile> pictures, pairs, marks, sounds;
    for (const Entry& e : entries) {
        if (e.kind == "bitmap") {
            if (auto image = DecodeBmp(ReadFile(dir + "/" + e.name + ".bmp"))) {
                const auto before = beforeDir.empty()
                                        ? std::nullopt
                                        : DecodeBmp(ReadFile(beforeDir + "/" + e.name + ".bmp"));
                if (before) {
                    // The pairs copy from image and have to be made before it is moved into
                    // pictures below.
                    pairs.push_back(PairTile(e.name, *before, *image, 1));
                    if (image->width <= 120) {
                        pairs.push_back(PairTile(e.name, *before, *image, 4));
                    }
                }
                pictures.push_back({e.name, std::move(*image)});
            } else {
                std::fprintf(stderr, "skv_sheet: %s.bmp unreadable\n", e.name.c_str());
                return 1;
            }
        } else if (e.kind == "wave") {
            // A sound that cannot be decoded is left off the sheet, while an unreadable bitmap
            // ends the run.
            if (auto wave = DecodeWave(ReadFile(dir + "/" + e.name + ".wav"))) {
                sounds.push_back(WaveTile(e.name, *wave));
            }
        } else {
            const char* ext = e.kind == "cursor" ? ".cur" : e.kind == "ani" ? ".ani" : ".ico";
            IconTiles(e.name, ReadFile(dir + "/" + e.name + ext), marks);
        }
    }

    // Shelf packing, widest pictures first so the scene layers lead the sheet.
    std::stable_sort(pictures.begin(), pictures.end(), [](const Tile& a, const Tile& b) {
        // Compares area, so 50x50 (2500) comes before 200x10 (2000); equal areas keep the
        // catalogue's order.
        return a.image.width * a.image.height > b.image.width * b.image.height;
    });
    struct Placed {
        // Points into the four tile lists, which must not grow or be reordered until painting is
        // done.
        const Tile* tile;
        int left, top;
    };
    std::vector<Placed> placed;
    int x = kGap, y = kGap, shelf = 0;
    // A tile takes the wider of its picture and its label at 7 pixels a character, so a 12-letter
    // name under a 16-pixel icon takes 84. A tile that would pass the right margin opens a new
    // shelf, placed below the tallest picture of the current one.
    auto place = [&](const std::vector<Tile>& tiles) {
        for (const Tile& t : tiles) {
            const int w = std::max(t.image.width, int(t.label.size()) * 7);
            if (x + w + kGap > kSheetWidth) {
                x = kGap;
                y += shelf + kLabel + kGap;
                shelf = 0;
            }
            placed.push_back({&t, x, y});
            x += w + kGap;
            shelf = std::max(shelf, t.image.height);
        }
        // Closes the last shelf, so each group starts on a row of its own and y ends as the height
        // the sheet needs.
        x = kGap;
        y += shelf + kLabel + kGap;
        shelf = 0;
    };
    place(pictures);
    place(pairs);
    place(marks);
    place(sounds);

    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> sheet(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kSheetWidth, y), cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(sheet.get()), cairo_destroy);
    cairo_set_source_rgb(cr.get(), 0.93, 0.92, 0.88);
    cairo_paint(cr.get());
    cairo_select_font_face(cr.get(), "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr.get(), 11);
    for (const Placed& p : placed) {
        Paint(cr.get(), *p.tile, p.left, p.top);
    }
    if (cairo_surface_write_to_png(sheet.get(), argv[3]) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "skv_sheet: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
