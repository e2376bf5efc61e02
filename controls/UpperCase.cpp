#include "controls/UpperCase.h"

#include <cwctype>
#include <locale.h>

char16_t upperCase(char16_t c) {
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(nullptr));
    if (c >= 0xD800 && c <= 0xDFFF) {
        return c;
    }
    if (!utf8) {
        return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
    }
    const wint_t u = towupper_l(wint_t(c), utf8);
    return u <= 0xFFFF ? char16_t(u) : c;
}
