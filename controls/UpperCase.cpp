/*
 * Upper-cases one UTF-16 unit through the platform's tables, returning the input when no mapping
 * applies.
 */
#include "controls/UpperCase.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cwctype>
#include <locale.h>
#endif

char16_t upperCase(char16_t c) {
    if (c >= 0xD800 && c <= 0xDFFF) {
        return c;
    }
#ifdef _WIN32
    const wchar_t in = wchar_t(c);
    wchar_t out = 0;
    // The result is 0 on failure, and c is then returned.
    const int n =
        LCMapStringEx(LOCALE_NAME_INVARIANT, LCMAP_UPPERCASE, &in, 1, &out, 1, nullptr, nullptr, 0);
    return n == 1 ? char16_t(out) : c;
#else
    // Created once, on the first call, and kept until the program ends.
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    if (!utf8) {
        return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
    }
    const wint_t u = towupper_l(wint_t(c), utf8);
    return u <= 0xFFFF ? char16_t(u) : c;
#endif
}
