#include "platform/text/Fontconfig.h"

#include <dlfcn.h>
#include <optional>

namespace ui::fontconfig {

namespace {

// The library's file name as the package system installs it, of the interface version the
// header is for.
constexpr const char* kLibrary = "libfontconfig.so.1";

template <class F> bool Resolve(void* library, const char* name, F& call) {
    call = reinterpret_cast<F>(::dlsym(library, name));
    return call != nullptr;
}

std::optional<Calls> Open() {
    // Never closed: the faces found point into fontconfig's data for the rest of the run.
    void* library = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return std::nullopt;
    }
    Calls c{};
    const bool complete = Resolve(library, "FcInitLoadConfigAndFonts", c.InitLoadConfigAndFonts) &&
                          Resolve(library, "FcConfigDestroy", c.ConfigDestroy) &&
                          Resolve(library, "FcConfigSubstitute", c.ConfigSubstitute) &&
                          Resolve(library, "FcDefaultSubstitute", c.DefaultSubstitute) &&
                          Resolve(library, "FcFontSort", c.FontSort) &&
                          Resolve(library, "FcFontSetDestroy", c.FontSetDestroy) &&
                          Resolve(library, "FcPatternCreate", c.PatternCreate) &&
                          Resolve(library, "FcPatternDestroy", c.PatternDestroy) &&
                          Resolve(library, "FcPatternAddString", c.PatternAddString) &&
                          Resolve(library, "FcPatternAddInteger", c.PatternAddInteger) &&
                          Resolve(library, "FcPatternAddBool", c.PatternAddBool) &&
                          Resolve(library, "FcPatternGetCharSet", c.PatternGetCharSet) &&
                          Resolve(library, "FcPatternGetBool", c.PatternGetBool) &&
                          Resolve(library, "FcPatternGetString", c.PatternGetString) &&
                          Resolve(library, "FcPatternGetInteger", c.PatternGetInteger) &&
                          Resolve(library, "FcCharSetHasChar", c.CharSetHasChar);
    if (!complete) {
        return std::nullopt;
    }
    return c;
}

} // namespace

const Calls* Load() {
    static const std::optional<Calls> calls = Open();
    return calls ? &*calls : nullptr;
}

} // namespace ui::fontconfig
