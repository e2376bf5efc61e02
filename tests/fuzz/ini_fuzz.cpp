// The INI reader on arbitrary bytes: lookups never fail and lose no byte (a line that is not
// UTF-8 reads as Windows-1252 and UTF-16 keeps every unit, so no replacement character
// appears that the file does not hold), and an edit always reads back as written, keeps the
// file's encoding and leaves other sections as they were.

#include "platform/files/IniText.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

constexpr std::u16string_view kNames[] = {u"a", u"s", u"BL", u"schw", u"stufe", u"L10", u"Ä"};
constexpr std::u16string_view kValues[] = {
    u"",      u"L",      u" x ",          u"\"q\"",   u"'q'", u"\"", u"Müller \U0001F600",
    u"a=b;c", u"Grün €", u"\u00C3\u00BC", u"\x1A\v\f"};

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

bool IsUtf16(std::string_view text) {
    return text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF");
}

// Whether the file itself holds U+FFFD, in its own encoding.
bool HoldsReplacement(std::string_view text) {
    if (!IsUtf16(text)) {
        return text.find("\xEF\xBF\xBD") != std::string_view::npos;
    }
    const std::string_view unit = text[0] == '\xFF' ? "\xFD\xFF" : "\xFF\xFD";
    for (std::size_t i = 2; i + 1 < text.size(); i += 2) {
        if (text.substr(i, 2) == unit) {
            return true;
        }
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    const std::uint8_t pick = data[0];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::u16string_view section = kNames[pick % std::size(kNames)];
    const std::u16string_view key = kNames[(pick / 8) % std::size(kNames)];
    const std::u16string_view other = section == u"a" ? u"s" : u"a";
    const auto otherBefore = ui::ini::Lookup(text, other, u"k");
    if (otherBefore && !HoldsReplacement(text)) {
        Check(otherBefore->find(u'\uFFFD') == std::u16string::npos);
    }

    if (pick & 0x80) {
        const std::u16string value(kValues[(pick / 2) % std::size(kValues)]);
        const std::string edited = ui::ini::Edit(text, section, key, value);
        Check(ui::ini::Lookup(edited, section, key) == value);
        Check(ui::ini::Lookup(edited, other, u"k") == otherBefore);
        Check(!IsUtf16(text) ||
              (edited.substr(0, 2) == text.substr(0, 2) && edited.size() % 2 == text.size() % 2));
    } else {
        const std::string edited = ui::ini::Edit(text, section, key, std::nullopt);
        Check(!ui::ini::Lookup(edited, section, key));
        Check(ui::ini::Lookup(edited, other, u"k") == otherBefore);
        Check(!IsUtf16(text) || edited.substr(0, 2) == text.substr(0, 2));
    }
    return 0;
}
