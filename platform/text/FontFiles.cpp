/*
 * Supplies the bytes of a font face by its FontFile value, in one of two ways fixed at build time
 * by SKV_SYSTEM_FONTS. One build reads the installed file on first request and keeps it in memory;
 * the other returns the range between two linked symbols and registers the embedded faces with
 * ProgramPages beforehand. Either way the caller gets a view, not a copy, and an empty span when
 * there is no face to give.
 */
#include "platform/text/FontFiles.h"

#if SKV_SYSTEM_FONTS
#include "platform/files/FileBytes.h"

#include <array>
#include <optional>
#include <string>
#include <vector>
#else
#include "platform/files/RestingPages.h"

#include <cstddef>
#endif

namespace ui {

#if SKV_SYSTEM_FONTS

namespace {

// Far above any face we use; a larger file is not one of them.
constexpr std::size_t kMaxFontBytes = 64u << 20;

// In the order of FontFile; the folders are the ones the build found the files in.
constexpr std::array kPaths{
    SKV_LIBERATION_DIR "/LiberationSans-Regular.ttf",
    SKV_LIBERATION_DIR "/LiberationSans-Bold.ttf",
    SKV_LIBERATION_DIR "/LiberationSans-Italic.ttf",
    SKV_LIBERATION_DIR "/LiberationSans-BoldItalic.ttf",
    SKV_LIBERATION_DIR "/LiberationMono-Regular.ttf",
    SKV_LIBERATION_DIR "/LiberationMono-Bold.ttf",
    SKV_LIBERATION_DIR "/LiberationMono-Italic.ttf",
    SKV_LIBERATION_DIR "/LiberationMono-BoldItalic.ttf",
    SKV_LIBERATION_DIR "/LiberationSerif-Regular.ttf",
    SKV_LIBERATION_DIR "/LiberationSerif-Bold.ttf",
    SKV_LIBERATION_DIR "/LiberationSerif-Italic.ttf",
    SKV_LIBERATION_DIR "/LiberationSerif-BoldItalic.ttf",
    SKV_DEJAVU_DIR "/DejaVuSans.ttf",
    SKV_DEJAVU_DIR "/DejaVuSans-Bold.ttf",
};

} // namespace

// The slots are filled without a lock, so first requests from several threads must be serialised
// by the caller.
std::span<const std::uint8_t> FontFileBytes(FontFile file) {
    // Opened fonts point into these bytes, so they live as long as the program.
    static std::array<std::optional<std::vector<std::uint8_t>>, kPaths.size()> loaded;
    // The enumerator is the index into kPaths: MonoItalic is 6 and selects
    // LiberationMono-Italic.ttf. Both lists must change together.
    const auto index = std::size_t(file);
    if (index >= kPaths.size()) {
        return {};
    }
    // An unset slot means the file has not been tried. A failed read stores an empty vector, which
    // counts as set, so a missing file is not looked for again in this run.
    if (!loaded[index]) {
        // System files, which a distribution may keep behind links.
        FileBytes read = ReadFileBytes(kPaths[index], kMaxFontBytes, Links::Followed);
        loaded[index] =
            read.status == ReadStatus::Ok ? std::move(read.data) : std::vector<std::uint8_t>{};
    }
    return *loaded[index];
}

#else

// Declares a face's first byte and the matching _end symbol; their distance is the only record of
// its size. C linkage keeps the names unmangled, so they match the symbols at link time even
// though they are declared inside a namespace.
#define SKV_FONT(sym)                                                                              \
    extern "C" const unsigned char sym[];                                                          \
    extern "C" const unsigned char sym##_end[];
// The macro supplies its own semicolons, hence none after these uses.
SKV_FONT(skv_font_sans_regular)
SKV_FONT(skv_font_sans_bold)
SKV_FONT(skv_font_sans_italic)
SKV_FONT(skv_font_sans_bolditalic)
SKV_FONT(skv_font_mono_regular)
SKV_FONT(skv_font_mono_bold)
SKV_FONT(skv_font_mono_italic)
SKV_FONT(skv_font_mono_bolditalic)
SKV_FONT(skv_font_serif_regular)
SKV_FONT(skv_font_serif_bold)
SKV_FONT(skv_font_serif_italic)
SKV_FONT(skv_font_serif_bolditalic)
SKV_FONT(skv_font_dejavu_regular)
SKV_FONT(skv_font_dejavu_bold)
#undef SKV_FONT

namespace {

// The end pointer is one past the last byte, so the difference is the exact length.
std::span<const std::uint8_t> Bytes(const unsigned char* begin, const unsigned char* end) {
    return {begin, std::size_t(end - begin)};
}

// Separate from FontFileBytes so that the registration there can fetch each face without entering
// its own static initialiser again.
std::span<const std::uint8_t> EmbeddedBytes(FontFile file) {
    switch (file) {
    case FontFile::SansRegular:
        return Bytes(skv_font_sans_regular, skv_font_sans_regular_end);
    case FontFile::SansBold:
        return Bytes(skv_font_sans_bold, skv_font_sans_bold_end);
    case FontFile::SansItalic:
        return Bytes(skv_font_sans_italic, skv_font_sans_italic_end);
    case FontFile::SansBoldItalic:
        return Bytes(skv_font_sans_bolditalic, skv_font_sans_bolditalic_end);
    case FontFile::MonoRegular:
        return Bytes(skv_font_mono_regular, skv_font_mono_regular_end);
    case FontFile::MonoBold:
        return Bytes(skv_font_mono_bold, skv_font_mono_bold_end);
    case FontFile::MonoItalic:
        return Bytes(skv_font_mono_italic, skv_font_mono_italic_end);
    case FontFile::MonoBoldItalic:
        return Bytes(skv_font_mono_bolditalic, skv_font_mono_bolditalic_end);
    case FontFile::SerifRegular:
        return Bytes(skv_font_serif_regular, skv_font_serif_regular_end);
    case FontFile::SerifBold:
        return Bytes(skv_font_serif_bold, skv_font_serif_bold_end);
    case FontFile::SerifItalic:
        return Bytes(skv_font_serif_italic, skv_font_serif_italic_end);
    case FontFile::SerifBoldItalic:
        return Bytes(skv_font_serif_bolditalic, skv_font_serif_bolditalic_end);
    case FontFile::DejaVuRegular:
        return Bytes(skv_font_dejavu_regular, skv_font_dejavu_regular_end);
    case FontFile::DejaVuBold:
        return Bytes(skv_font_dejavu_bold, skv_font_dejavu_bold_end);
    }
    // Reached only by a value outside the enumeration.
    return {};
}

} // namespace

// The static initialiser runs once, on the first request for any face, and registers them all
// before the first span is returned.
std::span<const std::uint8_t> FontFileBytes(FontFile file) {
    // The faces are read in place; while the program rests their pages may go back.
    static const bool added = [] {
        // The bound relies on DejaVuBold being the last enumerator; one added after it would not
        // be registered.
        for (int f = 0; f <= int(FontFile::DejaVuBold); ++f) {
            ProgramPages().Add(EmbeddedBytes(FontFile(f)));
        }
        return true;
    }();
    (void)added;
    return EmbeddedBytes(file);
}

#endif

} // namespace ui
