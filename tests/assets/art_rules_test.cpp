// What the game's shot test and its see-through drawing demand of the art: figures are
// hittable (blue below red or green), sky and snow are not, and anti-aliased edges do not
// leave a fringe of key-coloured blends around a see-through picture. And what the player
// needs to tell the small figures apart: clean colour and a dark outline.

#include "AssetBytes.h"
#include "platform/pictures/TBitmap.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

using namespace assettest;

struct Rgb {
    int r, g, b;
};

Rgb Split(ui::TColor c) {
    return {ui::GetRValue(c), ui::GetGValue(c), ui::GetBValue(c)};
}

ui::TBitmap Load(const char* name) {
    InstallTable();
    ui::TBitmap bitmap;
    EXPECT_TRUE(bitmap.LoadFromResourceName(name)) << name;
    return bitmap;
}

// The share of drawn (non-key) pixels for which hit(pixel) holds.
double ShareOf(const ui::TBitmap& bitmap, ui::TColor key, bool (*hit)(Rgb)) {
    long drawn = 0;
    long hits = 0;
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            const ui::TColor c = bitmap.Pixel(x, y);
            if (c != key) {
                ++drawn;
                hits += hit(Split(c));
            }
        }
    }
    return drawn ? double(hits) / double(drawn) : 0.0;
}

// The game's hit test: blue below red or green.
bool Hittable(Rgb c) {
    return c.b < c.r || c.b < c.g;
}
bool Unhittable(Rgb c) {
    return !Hittable(c);
}

TEST(ShotRule, FiguresAreMostlyHittable) {
    for (const char* name :
         {"GR", "GR2", "GR3", "FO", "FO2", "FO3", "WH", "WH2", "WH3", "SMG", "SMM", "SMK"}) {
        const ui::TBitmap figure = Load(name);
        EXPECT_GE(ShareOf(figure, ui::RGB(255, 255, 0), Hittable), 0.90) << name;
    }
}

TEST(ShotRule, SceneLayersAreMostlyNotHittable) {
    for (const char* name : {"FORM1_HIMMEL", "FORM1_IMAGE1", "FORM1_UNTEN", "FORM1_VORNE", "SX"}) {
        const ui::TBitmap layer = Load(name);
        EXPECT_GE(ShareOf(layer, ui::RGB(255, 0, 0), Unhittable), 0.95) << name;
    }
}

// A fringe pixel sits between a key pixel and a drawn pixel and is a blend of the two.
// Thresholded coverage gives edge pixels the drawn colour instead.
double FringeShare(const ui::TBitmap& bitmap, ui::TColor keyColour) {
    const Rgb key = Split(keyColour);
    long edges = 0;
    long fringes = 0;
    for (int y = 1; y + 1 < bitmap.Height(); ++y) {
        for (int x = 1; x + 1 < bitmap.Width(); ++x) {
            const ui::TColor here = bitmap.Pixel(x, y);
            if (here == keyColour) {
                continue;
            }
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const ui::TColor outside = bitmap.Pixel(x + dx, y + dy);
                const ui::TColor inside = bitmap.Pixel(x - dx, y - dy);
                if (outside != keyColour || inside == keyColour) {
                    continue;
                }
                ++edges;
                const Rgb p = Split(here), q = Split(inside);
                const int span =
                    std::abs(key.r - q.r) + std::abs(key.g - q.g) + std::abs(key.b - q.b);
                if (span < 90) {
                    break; // the drawn colour is too close to the key to tell a blend
                }
                // Project p onto the line from the inner colour to the key.
                const double length2 = double(key.r - q.r) * (key.r - q.r) +
                                       double(key.g - q.g) * (key.g - q.g) +
                                       double(key.b - q.b) * (key.b - q.b);
                const double t =
                    (double(p.r - q.r) * (key.r - q.r) + double(p.g - q.g) * (key.g - q.g) +
                     double(p.b - q.b) * (key.b - q.b)) /
                    length2;
                const double er = q.r + t * (key.r - q.r) - p.r;
                const double eg = q.g + t * (key.g - q.g) - p.g;
                const double eb = q.b + t * (key.b - q.b) - p.b;
                if (t > 0.25 && t < 0.85 && std::abs(er) + std::abs(eg) + std::abs(eb) < 24) {
                    ++fringes;
                }
                break;
            }
        }
    }
    return edges ? double(fringes) / double(edges) : 0.0;
}

TEST(EdgeQuality, SeeThroughPicturesHaveNoKeyFringe) {
    const std::pair<const char*, ui::TColor> pictures[] = {
        {"GR", ui::RGB(255, 255, 0)},        {"FO2", ui::RGB(255, 255, 0)},
        {"WH3", ui::RGB(255, 255, 0)},       {"SMG", ui::RGB(255, 255, 0)},
        {"K1", ui::RGB(255, 255, 0)},        {"FORM1_IMAGE1", ui::RGB(255, 0, 0)},
        {"FORM1_VORNE", ui::RGB(255, 0, 0)}, {"FORM1_EINMAL", ui::RGB(0, 0, 255)},
        {"FORM1_HUF", ui::RGB(0, 0, 255)},   {"EIS", ui::RGB(255, 0, 0)}};
    for (const auto& [name, key] : pictures) {
        EXPECT_LT(FringeShare(Load(name), key), 0.05) << name;
    }
}

// The detector itself: a disc blended into its key colour is caught.
TEST(EdgeQuality, TheFringeCheckCatchesABlendedEdge) {
    ui::TBitmap disc(40, 40);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const double d = std::hypot(x - 19.5, y - 19.5);
            const double cover = std::clamp(14.0 - d, 0.0, 1.0);
            const double edge = d > 13.0 && d < 14.0 ? 0.5 : cover;
            disc.SetPixel(x, y,
                          ui::RGB(std::uint8_t(255 * (1 - edge) + 90 * edge),
                                  std::uint8_t(255 * (1 - edge) + 80 * edge),
                                  std::uint8_t(0 * (1 - edge) + 70 * edge)));
        }
    }
    EXPECT_GT(FringeShare(disc, ui::RGB(255, 255, 0)), 0.5);
}

// A drawn pixel with only one drawn neighbour sticks out of a smooth outline as a loose
// speck. Fur tufts, sticks and carrot tips end in such pixels by design; these do not.
TEST(EdgeQuality, SmoothOutlinesHaveNoLoosePixel) {
    for (const char* name : {"FO", "FO2", "FO3", "WH", "WH2", "WH3", "TOT", "TOTW"}) {
        const ui::TBitmap bitmap = Load(name);
        const ui::TColor key = ui::RGB(255, 255, 0);
        auto drawn = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < bitmap.Width() && y < bitmap.Height() &&
                   bitmap.Pixel(x, y) != key;
        };
        int loose = 0;
        for (int y = 0; y < bitmap.Height(); ++y) {
            for (int x = 0; x < bitmap.Width(); ++x) {
                const int neighbours =
                    drawn(x + 1, y) + drawn(x - 1, y) + drawn(x, y + 1) + drawn(x, y - 1);
                loose += drawn(x, y) && neighbours <= 1;
            }
        }
        EXPECT_EQ(loose, 0) << name;
    }
}

int Distance(Rgb p, Rgb q) {
    return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
}

// A speck is a drawn pixel inside the picture that clearly differs from all four of its
// neighbours: noise on flat colour. Fur or a face shrunk from a bigger drawing is full of
// them; a small picture drawn for its size has a few (glints, pupils).
double SpeckShare(const ui::TBitmap& bitmap, ui::TColor key) {
    long inside = 0;
    long specks = 0;
    for (int y = 1; y + 1 < bitmap.Height(); ++y) {
        for (int x = 1; x + 1 < bitmap.Width(); ++x) {
            const ui::TColor here = bitmap.Pixel(x, y);
            const ui::TColor around[] = {bitmap.Pixel(x + 1, y), bitmap.Pixel(x - 1, y),
                                         bitmap.Pixel(x, y + 1), bitmap.Pixel(x, y - 1)};
            if (here == key ||
                std::find(std::begin(around), std::end(around), key) != std::end(around)) {
                continue;
            }
            ++inside;
            specks += std::all_of(std::begin(around), std::end(around), [&](ui::TColor c) {
                return Distance(Split(here), Split(c)) > 48;
            });
        }
    }
    return inside ? double(specks) / double(inside) : 0.0;
}

// The middle and back figures and the head pieces are what the player must tell apart at a
// glance; noise there is what makes a Grum and a tourist look alike.
TEST(Legibility, SmallFiguresAreDrawnInCleanColour) {
    const std::pair<const char*, double> pictures[] = {
        {"GR3", 0.03}, {"FO3", 0.03}, {"WH3", 0.03}, {"SMK", 0.03}, {"GR2", 0.03},
        {"FO2", 0.03}, {"WH2", 0.03}, {"SMM", 0.03}, {"K2", 0.06},  {"K3", 0.06}};
    for (const auto& [name, limit] : pictures) {
        EXPECT_LT(SpeckShare(Load(name), ui::RGB(255, 255, 0)), limit) << name;
    }
}

// The detector itself: a dithered patch is all specks, flat areas with an outline have none.
TEST(Legibility, TheSpeckCheckTellsNoiseFromFlatColour) {
    ui::TBitmap noisy(20, 20);
    ui::TBitmap flat(20, 20);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            noisy.SetPixel(x, y, (x + y) % 2 ? ui::RGB(150, 120, 90) : ui::RGB(90, 70, 50));
            const bool line = x == 3 || y == 3 || x == 16 || y == 16;
            flat.SetPixel(x, y, line ? ui::RGB(40, 30, 20) : ui::RGB(150, 120, 90));
        }
    }
    EXPECT_GT(SpeckShare(noisy, ui::RGB(255, 255, 0)), 0.9);
    EXPECT_EQ(SpeckShare(flat, ui::RGB(255, 255, 0)), 0.0);
}

// The figures' style: where a picture meets its key colour there is a dark outline, so it
// stands off any background. The icicle strip and the hit pictures share it.
TEST(Legibility, OutlinedPicturesAreDarkWhereTheyMeetTheKey) {
    const std::pair<const char*, ui::TColor> pictures[] = {
        {"GR3", ui::RGB(255, 255, 0)}, {"FO3", ui::RGB(255, 255, 0)}, {"WH3", ui::RGB(255, 255, 0)},
        {"SMK", ui::RGB(255, 255, 0)}, {"K3", ui::RGB(255, 255, 0)},  {"TOT", ui::RGB(255, 255, 0)},
        {"EIS", ui::RGB(255, 0, 0)}};
    for (const auto& [name, key] : pictures) {
        const ui::TBitmap bitmap = Load(name);
        long edge = 0;
        long dark = 0;
        for (int y = 0; y < bitmap.Height(); ++y) {
            for (int x = 0; x < bitmap.Width(); ++x) {
                const ui::TColor here = bitmap.Pixel(x, y);
                bool touchesKey = false;
                for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = x + dx, ny = y + dy;
                    touchesKey |= nx >= 0 && ny >= 0 && nx < bitmap.Width() &&
                                  ny < bitmap.Height() && bitmap.Pixel(nx, ny) == key;
                }
                if (here == key || !touchesKey) {
                    continue;
                }
                const Rgb c = Split(here);
                ++edge;
                dark += 30 * c.r + 59 * c.g + 11 * c.b < 128 * 100;
            }
        }
        ASSERT_GT(edge, 0) << name;
        EXPECT_GE(double(dark) / double(edge), 0.9) << name;
    }
}

// The best list lays copies of the icicle strip side by side: its right column must run on
// into its left one or every seam shows. A sloping snow edge may step by a pixel there; an
// icicle cut by the side may not.
TEST(Tiling, IcicleStripJoinsItself) {
    const ui::TBitmap strip = Load("EIS");
    const ui::TColor key = ui::RGB(255, 0, 0);
    const int right = strip.Width() - 1;
    int drawnRight = 0, drawnLeft = 0;
    for (int y = 0; y < strip.Height(); ++y) {
        const ui::TColor a = strip.Pixel(right, y);
        const ui::TColor b = strip.Pixel(0, y);
        drawnRight += a != key;
        drawnLeft += b != key;
        if (a != key && b != key) {
            const Rgb p = Split(a), q = Split(b);
            EXPECT_LT(std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b), 40)
                << "row " << y;
        }
    }
    EXPECT_GT(drawnLeft, 0);
    EXPECT_LE(std::abs(drawnRight - drawnLeft), 1);
}

// Each depth's figures stand behind the layer in front of them: their feet are hidden by
// it, their heads stay in view. Places are the game's client positions of the figures.
struct DepthCase {
    const char* layer;
    int layerLeft, layerTop; // where the game draws the layer
    int width, height;       // the figure picture at this depth
    std::pair<int, int> places[5];
};

double Covered(const ui::TBitmap& layer, const DepthCase& d, std::pair<int, int> place, int row0,
               int row1) {
    long covered = 0, all = 0;
    for (int y = place.second + row0; y < place.second + row1; ++y) {
        for (int x = place.first; x < place.first + d.width; ++x) {
            const ui::TColor c = layer.Pixel(x - d.layerLeft, y - d.layerTop);
            ++all;
            covered += c != ui::clInvalid && c != ui::RGB(255, 0, 0);
        }
    }
    return double(covered) / double(all);
}

TEST(SceneDepth, LayersHideTheFeetOfTheFiguresBehindThem) {
    const DepthCase depths[] = {
        {"FORM1_IMAGE1", 5, 5, 58, 72, {{60, 37}, {259, 39}, {420, 125}, {700, 68}, {880, 59}}},
        {"FORM1_UNTEN",
         5,
         273,
         82,
         102,
         {{120, 330}, {250, 330}, {444, 230}, {600, 280}, {815, 330}}},
        {"FORM1_VORNE",
         5,
         473,
         109,
         135,
         {{99, 400}, {338, 400}, {530, 390}, {710, 433}, {860, 460}}},
    };
    for (const DepthCase& d : depths) {
        const ui::TBitmap layer = Load(d.layer);
        for (const auto& place : d.places) {
            SCOPED_TRACE(std::string(d.layer) + " at " + std::to_string(place.first) + "," +
                         std::to_string(place.second));
            EXPECT_GE(Covered(layer, d, place, d.height * 3 / 4, d.height), 0.6) << "feet hidden";
            EXPECT_LE(Covered(layer, d, place, 0, d.height / 2), 0.2) << "head in view";
        }
    }
}

} // namespace
