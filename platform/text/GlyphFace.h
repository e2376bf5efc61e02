#pragma once
// One face of a font at one pixel size, drawn through FreeType: its cell, which characters it
// has, a character's box and its coverage. Hinting is FreeType's default; a face asked for a
// bold or italic it lacks is thickened or slanted here, the way the text has always looked:
// bold smears each row by a tenth of the em to the right and widens the advance by as much,
// italic shears the outline by 12 degrees.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace ui {

struct FreeTypeCloser {
    void operator()(FT_LibraryRec_* library) const;
    void operator()(FT_FaceRec_* face) const;
};
using FreeTypeLibrary = std::unique_ptr<FT_LibraryRec_, FreeTypeCloser>;

// nullptr when the library cannot start.
FreeTypeLibrary OpenFreeType();

struct Synthesis {
    bool bold = false;
    bool italic = false;
};

// A character's box in pixels, the y axis up from the baseline.
struct GlyphMetrics {
    int left = 0;     // left ink edge from the pen
    int top = 0;      // top ink edge
    int width = 0;    // ink width, including what synthesised styles add
    int rows = 0;     // ink height
    int advance = 0;  // whole pixels to the next pen position
    int ownWidth = 0; // the face's own advance as a glyph alone takes it (26.6), for its box
};

// Coverage (0..255) of a drawn character, `width * rows` bytes from its top-left corner.
struct GlyphImage {
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    std::vector<std::uint8_t> coverage;
};

class GlyphFace {
public:
    // nullptr when the bytes or the file hold no usable face. The bytes must outlive the face;
    // `index` is the face within a collection.
    static std::unique_ptr<GlyphFace> FromBytes(FT_LibraryRec_* library,
                                                std::span<const std::uint8_t> bytes, int em,
                                                Synthesis synthesis, int index = 0);
    static std::unique_ptr<GlyphFace> FromFile(FT_LibraryRec_* library, const std::string& file,
                                               int index, int em, Synthesis synthesis);

    int Height() const { return height_; } // the cell: ascent + descent
    int Ascent() const { return ascent_; }
    bool Has(char32_t cp) const;
    // Nothing when the face cannot load the character's glyph.
    std::optional<GlyphMetrics> Metrics(char32_t cp);
    // Nothing when the glyph cannot be drawn or has no ink rows.
    std::optional<GlyphImage> Render(char32_t cp);

private:
    using FacePtr = std::unique_ptr<FT_FaceRec_, FreeTypeCloser>;
    GlyphFace(FacePtr face, Synthesis synthesis);
    static std::unique_ptr<GlyphFace> Setup(FacePtr face, int em, Synthesis synthesis);
    std::optional<GlyphImage> Draw(char32_t cp);

    FacePtr face_;
    Synthesis synthesis_;
    int height_ = 0;
    int ascent_ = 0;
    int overhang_ = 0; // columns a synthesised bold adds
    // The characters measured and drawn so far: a line's glyphs are loaded, hinted and
    // rasterised once, and new captions mostly reuse the digits and letters of earlier ones.
    std::map<char32_t, GlyphMetrics> metrics_;
    std::map<char32_t, std::optional<GlyphImage>> images_;
    std::size_t imageBytes_ = 0;
};

} // namespace ui
