/*
 * Converts text between UTF-16, UTF-8, Windows-1252 and raw UTF-16 bytes. FromUtf8 and IsUtf8 both
 * walk the input through DecodeAt, which reports a code point, the bytes it took and whether they
 * were well formed, so the two agree on what is bad. ToUtf8 joins surrogate pairs itself before
 * encoding. Both Windows-1252 directions share one table, which keeps them inverse. No state is
 * kept between calls.
 */
#include "platform/base/Utf.h"

#include <algorithm>
#include <iterator>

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
        // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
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
        // The 20 bits left after the subtraction are split in two: U+1F600 leaves 0xF600, giving
        // D83D and DE00.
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

struct Decoded {
    char32_t c = kReplacement; // kReplacement also for a bad sequence
    std::size_t taken = 1;     // bytes consumed
    bool ok = false;
};

// One character at text[i]. A bad sequence ends at the first byte that could not belong to
// it, so that decoding resumes there.
Decoded DecodeAt(std::string_view text, std::size_t i) {
    const auto b0 = static_cast<unsigned char>(text[i]);
    if (b0 < 0x80) {
        return {b0, 1, true};
    }
    // The lead byte gives the length; overlong forms, surrogates and values past U+10FFFF
    // are rejected so that every decoded text re-encodes to the same bytes.
    std::size_t len = 0;
    char32_t c = 0;
    char32_t min = 0;
    // C0 and C1 could only begin overlong forms, and F5 and above only values past U+10FFFF. These
    // and stray continuation bytes leave `len` at 0, so one byte is consumed as bad.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        len = 2, c = b0 & 0x1F, min = 0x80;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        len = 3, c = b0 & 0x0F, min = 0x800;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        len = 4, c = b0 & 0x07, min = 0x10000;
    }
    Decoded d;
    d.ok = len != 0;
    for (; d.ok && d.taken < len; ++d.taken) {
        if (i + d.taken >= text.size()) {
            d.ok = false;
            break;
        }
        const auto b = static_cast<unsigned char>(text[i + d.taken]);
        // The offending byte is not counted in `taken`: in E2 82 41 the first two bytes yield one
        // U+FFFD, and 41 is then read as "A".
        if ((b & 0xC0) != 0x80) {
            d.ok = false;
            break;
        }
        c = (c << 6) | (b & 0x3F);
    }
    // These sequences have the right shape but a forbidden value, so all their bytes are consumed
    // together: E0 80 80 decodes to 0, below the minimum 0x800, and yields a single U+FFFD.
    if (d.ok && (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) {
        d.ok = false;
    }
    if (d.ok) {
        d.c = c;
    }
    return d;
}

// Windows-1252 0x80..0x9F; the unassigned bytes keep their own value.
constexpr char16_t k1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

std::string ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t u = text[i];
        // The size test comes before the look at the next unit, so a high surrogate at the end of
        // the text falls through to the replacement.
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
    // Enough for any input, since no sequence yields more UTF-16 units than it has bytes.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const Decoded d = DecodeAt(text, i);
        AppendUtf16(out, d.c);
        // `taken` is at least 1 even for bad input, so the loop always advances.
        i += d.taken;
    }
    return out;
}

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const Decoded d = DecodeAt(text, i);
        // Tests `ok` rather than the character, because a properly encoded U+FFFD is valid text.
        if (!d.ok) {
            return false;
        }
        i += d.taken;
    }
    return true;
}

std::u16string FromWindows1252(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (const char ch : text) {
        const auto b = static_cast<unsigned char>(ch);
        out += b >= 0x80 && b < 0xA0 ? k1252High[b - 0x80] : char16_t(b);
    }
    return out;
}

std::optional<std::string> ToWindows1252(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char16_t c : text) {
        // 0x80 to 0x9F is left to the table search: U+0081 is found there and keeps its value,
        // while U+0080 is not and makes the whole conversion fail.
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out += char(c);
            continue;
        }
        const auto* high = std::find(std::begin(k1252High), std::end(k1252High), c);
        if (high == std::end(k1252High)) {
            return std::nullopt;
        }
        // The position gives the byte: U+2014 stands at index 23 and becomes 0x97.
        out += char(0x80 + (high - std::begin(k1252High)));
    }
    return out;
}

std::u16string FromUtf16Bytes(std::string_view bytes, bool bigEndian) {
    std::u16string out(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Unsigned first, or a byte of 0x80 and above could sign-extend and spoil the other half
        // of the unit.
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        out[i] = bigEndian ? char16_t(first << 8 | second) : char16_t(second << 8 | first);
    }
    return out;
}

std::string ToUtf16Bytes(std::u16string_view text, bool bigEndian) {
    std::string out;
    out.reserve(2 * text.size());
    for (const char16_t u : text) {
        const char high = char(u >> 8);
        const char low = char(u & 0xFF);
        out += bigEndian ? high : low;
        out += bigEndian ? low : high;
    }
    return out;
}

} // namespace ui
