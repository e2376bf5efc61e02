/*
 * Converts between UTF-8 and UTF-16 without reporting errors: invalid input becomes U+FFFD and the
 * rest is still converted. Text passes through one code point at a time. The Append helpers do not
 * check their argument, so ToUtf8 and FromUtf8 replace lone surrogates and out-of-range values
 * before calling them.
 */
#include "Utf.h"

namespace ui {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += char16_t(c);
    } else {
        // U+1F600 leaves 0xF600: its upper ten bits, 0x3D, give D83D and its lower ten, 0x200,
        // give DE00.
        c -= 0x10000;
        out += char16_t(0xD800 | (c >> 10));
        out += char16_t(0xDC00 | (c & 0x3FF));
    }
}

bool IsHigh(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLow(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}

} // namespace

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        if (IsHigh(u) && i + 1 < text.size() && IsLow(text[i + 1])) {
            AppendUtf8(out, 0x10000 + ((char32_t(u) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (IsHigh(u) || IsLow(u)) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

std::u16string FromUtf8(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        if (b0 < 0x80) {
            out += char16_t(b0);
            ++i;
            continue;
        }
        // The lead byte gives the length; overlong forms, surrogates and values past
        // U+10FFFF are rejected so that every decoded text re-encodes to the same bytes.
        std::size_t len = 0;
        char32_t c = 0;
        char32_t min = 0;
        // C0, C1, F5 to FF and stray continuation bytes match no range, so len stays 0 and each
        // such byte becomes its own U+FFFD.
        if (b0 >= 0xC2 && b0 <= 0xDF) {
            len = 2, c = b0 & 0x1F, min = 0x80;
        } else if (b0 >= 0xE0 && b0 <= 0xEF) {
            len = 3, c = b0 & 0x0F, min = 0x800;
        } else if (b0 >= 0xF0 && b0 <= 0xF4) {
            len = 4, c = b0 & 0x07, min = 0x10000;
        }
        std::size_t taken = 1;
        bool ok = len != 0;
        // Only accepted bytes are counted in taken, so E2 82 41 stops at 41 with taken = 2: the
        // output is one U+FFFD, and 41 is then read as the letter A.
        for (; ok && taken < len; ++taken) {
            if (i + taken >= text.size()) {
                ok = false;
                break;
            }
            const auto b = static_cast<unsigned char>(text[i + taken]);
            if ((b & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (b & 0x3F);
        }
        // The minimum catches long forms that fit the bit pattern: E0 80 80 decodes to 0, below
        // 0x800, and all three bytes become one U+FFFD.
        if (ok && (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) {
            ok = false;
        }
        // A bad sequence becomes one U+FFFD and decoding resumes at the first byte that
        // could not belong to it.
        AppendUtf16(out, ok ? c : kReplacement);
        i += taken;
    }
    return out;
}

} // namespace ui
