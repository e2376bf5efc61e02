/*
 * Loads fontconfig at run time and offers its functions as a table of pointers. Load calls Open
 * once and keeps the outcome; callers must be ready for null and do without the library then.
 */
#include "platform/text/Fontconfig.h"

#include "platform/base/LoadedLibrary.h"

#include <optional>

namespace ui::fontconfig {

namespace {

// The library's file name as the package system installs it, of the interface version the
// header is for.
constexpr const char* kLibrary = "libfontconfig.so.1";

// Gives either a full table or nothing, so a caller that got one need not test single pointers.
std::optional<Calls> Open() {
    // Never closed: the faces found point into fontconfig's data for the rest of the run.
    const LoadedLibrary library = LoadedLibrary::Open(kLibrary);
    if (!library) {
        return std::nullopt;
    }
    Calls c{};
    // The chain stops at the first name that cannot be resolved. Each string must name the same
    // function as its member, whose type comes from the header's declaration; the compiler cannot
    // check the string.
    const bool complete = library.Resolve("FcInitLoadConfigAndFonts", c.InitLoadConfigAndFonts) &&
                          library.Resolve("FcConfigDestroy", c.ConfigDestroy) &&
                          library.Resolve("FcConfigSubstitute", c.ConfigSubstitute) &&
                          library.Resolve("FcDefaultSubstitute", c.DefaultSubstitute) &&
                          library.Resolve("FcFontSort", c.FontSort) &&
                          library.Resolve("FcFontSetDestroy", c.FontSetDestroy) &&
                          library.Resolve("FcPatternCreate", c.PatternCreate) &&
                          library.Resolve("FcPatternDestroy", c.PatternDestroy) &&
                          library.Resolve("FcPatternAddString", c.PatternAddString) &&
                          library.Resolve("FcPatternAddInteger", c.PatternAddInteger) &&
                          library.Resolve("FcPatternAddBool", c.PatternAddBool) &&
                          library.Resolve("FcPatternGetCharSet", c.PatternGetCharSet) &&
                          library.Resolve("FcPatternGetBool", c.PatternGetBool) &&
                          library.Resolve("FcPatternGetString", c.PatternGetString) &&
                          library.Resolve("FcPatternGetInteger", c.PatternGetInteger) &&
                          library.Resolve("FcCharSetHasChar", c.CharSetHasChar);
    if (!complete) {
        return std::nullopt;
    }
    return c;
}

} // namespace

const Calls* Load() {
    // Initialised once, even with several threads calling. A failure is kept too, so later calls
    // return null without trying again.
    static const std::optional<Calls> calls = Open();
    return calls ? &*calls : nullptr;
}

} // namespace ui::fontconfig
