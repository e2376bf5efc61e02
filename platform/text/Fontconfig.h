#pragma once
// fontconfig, loaded the first time an installed face is looked for. Most runs never need
// one, and loading the library with its XML parser took a third of a millisecond of every
// start. Only the calls the search makes.

#include <fontconfig/fontconfig.h>

namespace ui::fontconfig {

struct Calls {
    decltype(&FcInitLoadConfigAndFonts) InitLoadConfigAndFonts;
    decltype(&FcConfigDestroy) ConfigDestroy;
    decltype(&FcConfigSubstitute) ConfigSubstitute;
    decltype(&FcDefaultSubstitute) DefaultSubstitute;
    decltype(&FcFontSort) FontSort;
    decltype(&FcFontSetDestroy) FontSetDestroy;
    decltype(&FcPatternCreate) PatternCreate;
    decltype(&FcPatternDestroy) PatternDestroy;
    decltype(&FcPatternAddString) PatternAddString;
    decltype(&FcPatternAddInteger) PatternAddInteger;
    decltype(&FcPatternAddBool) PatternAddBool;
    decltype(&FcPatternGetCharSet) PatternGetCharSet;
    decltype(&FcPatternGetBool) PatternGetBool;
    decltype(&FcPatternGetString) PatternGetString;
    decltype(&FcPatternGetInteger) PatternGetInteger;
    decltype(&FcCharSetHasChar) CharSetHasChar;
};

// The library's calls, loaded on the first use and kept; null when the library or one of
// the calls is missing.
const Calls* Load();

} // namespace ui::fontconfig
