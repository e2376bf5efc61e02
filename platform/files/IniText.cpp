#include "platform/files/IniText.h"

#include "platform/base/Utf.h"

#include <type_traits>
#include <unordered_set>
#include <vector>

namespace ui::ini {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Simple case folding: ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic capitals.
// Names in our files are ASCII; the rest keeps typed names comparable the way users expect.
char16_t Fold(char16_t c) {
    if (c >= u'A' && c <= u'Z') {
        return char16_t(c + 32);
    }
    if (c < 0xC0) {
        return c;
    }
    if (c <= 0xDE && c != 0xD7) {
        return char16_t(c + 32);
    }
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) {
        return char16_t(c | 1);
    }
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
        return (c & 1) ? char16_t(c + 1) : c;
    }
    if (c == 0x178) {
        return 0xFF; // Ÿ, the one Windows-1252 capital whose small letter lies elsewhere
    }
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) {
        return char16_t(c + 32);
    }
    if (c >= 0x410 && c <= 0x42F) {
        return char16_t(c + 32);
    }
    if (c >= 0x400 && c <= 0x40F) {
        return char16_t(c + 80);
    }
    return c;
}

// What the private-profile functions trim at the ends of names and values: besides blanks and
// tabs the vertical tab, the form feed and the Ctrl-Z that old editors and copy tools leave
// at the end of a file.
template <class Char> bool IsBlank(Char c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == 0x1A;
}

template <class Char> std::basic_string_view<Char> Trim(std::basic_string_view<Char> s) {
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

// A name or value ends at a NUL, as a C string does.
template <class Char> std::basic_string_view<Char> UpToNul(std::basic_string_view<Char> s) {
    return s.substr(0, s.find(Char(0)));
}

// Lines are read in the file's own code units: bytes, or UTF-16 units of a UTF-16 file.
template <class Char> struct Line {
    using View = std::basic_string_view<Char>;
    View body; // without its line end
    View end;  // "\n", "\r\n", "\r" or empty at the end of the text
    enum class Kind { Other, Section, Key } kind = Kind::Other;
    View name;        // section or key name, trimmed, up to a NUL
    View value;       // raw value text of a key, trimmed, up to a NUL
    bool utf8 = true; // how the line's bytes read

    std::u16string Text(View part) const {
        if constexpr (std::is_same_v<Char, char16_t>) {
            return std::u16string(part);
        } else {
            return utf8 ? FromUtf8(part) : FromWindows1252(part);
        }
    }
};

// Reads what a line says, as the private-profile functions do. Every line is read: one that
// is not UTF-8 is Windows-1252 (as Windows programs write their files), and a stray byte is
// text that a check can catch, not a reason to pass over the line. The characters that give
// a line its form are ASCII, which every encoding we read keeps as they are.
template <class Char> void Classify(Line<Char>& line, bool first) {
    auto body = line.body;
    if constexpr (std::is_same_v<Char, char>) {
        if (first && body.starts_with(kUtf8Bom)) {
            body.remove_prefix(kUtf8Bom.size()); // it stays in the file but is not read
        }
        line.utf8 = IsUtf8(body);
    }
    body = Trim(body);
    if (body.empty() || body.front() == ';') {
        return;
    }
    if (body.front() == '[') {
        // The name runs to the last "]": anything after it does not hide the section.
        const std::size_t close = body.rfind(Char(']'));
        if (close != std::string_view::npos) {
            line.kind = Line<Char>::Kind::Section;
            line.name = UpToNul(Trim(body.substr(1, close - 1)));
        }
        return;
    }
    const std::size_t eq = body.find(Char('='));
    if (eq == std::string_view::npos || Trim(body.substr(0, eq)).empty()) {
        return;
    }
    line.kind = Line<Char>::Kind::Key;
    line.name = UpToNul(Trim(body.substr(0, eq)));
    line.value = UpToNul(Trim(body.substr(eq + 1)));
}

// Calls visit(index, line) for every line. Lines are not stored: a hostile file of
// millions of empty lines costs time, not memory.
template <class Char, class F> void ForEachLine(std::basic_string_view<Char> text, F visit) {
    constexpr Char breaks[] = {Char('\r'), Char('\n'), Char(0)};
    std::size_t start = 0;
    for (std::size_t index = 0; start < text.size(); ++index) {
        const std::size_t stop = text.find_first_of(breaks, start);
        Line<Char> line;
        if (stop == std::string_view::npos) {
            line.body = text.substr(start);
            start = text.size();
        } else {
            const std::size_t endLen =
                text[stop] == '\r' && stop + 1 < text.size() && text[stop + 1] == '\n' ? 2 : 1;
            line.body = text.substr(start, stop - start);
            line.end = text.substr(stop, endLen);
            start = stop + endLen;
        }
        Classify(line, index == 0);
        visit(index, line);
    }
}

std::u16string Folded(std::u16string_view name) {
    std::u16string out(name);
    for (char16_t& c : out) {
        c = Fold(c);
    }
    return out;
}

// Only the first section of a name counts, as for the private-profile functions.
template <class Char>
void CollectValues(std::basic_string_view<Char> text,
                   std::unordered_map<std::u16string, std::u16string>& values) {
    std::unordered_set<std::u16string> seen;
    std::optional<std::u16string> current; // the folded name of the section we are in
    ForEachLine(text, [&](std::size_t, const Line<Char>& line) {
        if (line.kind == Line<Char>::Kind::Section) {
            std::u16string name = Folded(line.Text(line.name));
            current = seen.insert(name).second ? std::optional(std::move(name)) : std::nullopt;
        } else if (line.kind == Line<Char>::Kind::Key && current) {
            std::u16string value = line.Text(line.value);
            // One pair of matching quotes, double or single, is removed.
            if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
                value.back() == value.front()) {
                value = value.substr(1, value.size() - 2);
            }
            values.try_emplace(*current + u'\n' + Folded(line.Text(line.name)), std::move(value));
        }
    });
}

struct Found {
    bool section = false;
    std::size_t header = 0;        // index of the first matching section's header line
    std::size_t lastFilled = 0;    // its last non-empty line (the header if none)
    std::vector<std::size_t> keys; // every line of the key in that section, first first
    std::size_t lines = 0;
    bool lastHasEnd = false; // the text ends with a line end
};

// Only the first section of the name counts, as for the private-profile functions.
template <class Char>
Found Find(std::basic_string_view<Char> text, std::u16string_view section,
           std::u16string_view key) {
    Found f;
    enum { Before, Inside, After } where = Before;
    ForEachLine(text, [&](std::size_t i, const Line<Char>& line) {
        f.lines = i + 1;
        f.lastHasEnd = !line.end.empty();
        if (line.kind == Line<Char>::Kind::Section) {
            if (where == Before && NamesEqual(line.Text(line.name), section)) {
                where = Inside;
                f.section = true;
                f.header = f.lastFilled = i;
            } else if (where == Inside) {
                where = After;
            }
            return;
        }
        if (where != Inside) {
            return;
        }
        if (!Trim(line.body).empty()) {
            f.lastFilled = i;
        }
        if (line.kind == Line<Char>::Kind::Key && NamesEqual(line.Text(line.name), key)) {
            f.keys.push_back(i);
        }
    });
    return f;
}

std::u16string ValueText(std::u16string_view value) {
    std::u16string text(value);
    for (char16_t& c : text) {
        if (c == u'\r' || c == u'\n' || c == u'\0') {
            c = u' ';
        }
    }
    const bool blankEdge = !text.empty() && (IsBlank(text.front()) || IsBlank(text.back()));
    const bool quoted = text.size() >= 2 && (text.front() == u'"' || text.front() == u'\'') &&
                        text.back() == text.front();
    if (blankEdge || quoted) {
        return u'"' + text + u'"';
    }
    return text;
}

// How the lines we write are encoded: UTF-16 in a UTF-16 file; elsewhere Windows-1252 where
// every character has a form there, unless those bytes would also read as (other) UTF-8,
// and UTF-8 otherwise or in a file that declares itself UTF-8.
template <class Char> std::basic_string<Char> Encoded(std::u16string_view line, bool utf8File) {
    if constexpr (std::is_same_v<Char, char16_t>) {
        return std::u16string(line);
    } else {
        if (!utf8File) {
            std::optional<std::string> cp1252 = ToWindows1252(line);
            if (cp1252 && !IsUtf8(*cp1252)) {
                return std::move(*cp1252);
            }
        }
        return ToUtf8(line);
    }
}

template <class Char>
std::basic_string<Char> EditLines(std::basic_string_view<Char> text, std::u16string_view section,
                                  std::u16string_view key,
                                  const std::optional<std::u16string>& value, bool utf8File) {
    using String = std::basic_string<Char>;
    using View = std::basic_string_view<Char>;
    const Found f = Find(text, section, key);
    if (!value && f.keys.empty()) {
        return String(text);
    }
    constexpr Char crlf[] = {Char('\r'), Char('\n'), Char(0)};
    const String nl = text.find(crlf) != View::npos ? String(crlf) : String(1, Char('\n'));
    const String keyLine =
        value ? Encoded<Char>(std::u16string(key) + u'=' + ValueText(*value), utf8File) : String();

    String out;
    out.reserve(text.size() + keyLine.size() + section.size() + 8);
    if (!f.section) {
        out = text;
        if (!out.empty()) {
            out += f.lastHasEnd ? nl : nl + nl;
        }
        out += Encoded<Char>(u'[' + std::u16string(section) + u']', utf8File) + nl + keyLine + nl;
        return out;
    }
    // A new key goes after the section's last non-empty line, so that a blank line that
    // separates it from the next section stays where it is.
    std::size_t nextKey = 0;
    ForEachLine(text, [&](std::size_t i, const Line<Char>& line) {
        const bool isKey = nextKey < f.keys.size() && f.keys[nextKey] == i;
        if (isKey) {
            ++nextKey;
            if (value) {
                // The first line takes the value; later duplicates stay, shadowed as before.
                out += nextKey == 1 ? View(keyLine) : line.body;
                out += line.end;
            }
            return; // a deleted key is gone, duplicates included
        }
        out += line.body;
        out += line.end;
        if (f.keys.empty() && i == f.lastFilled) {
            if (line.end.empty()) {
                out += nl;
            }
            out += keyLine;
            out += line.end.empty() ? View(nl) : line.end;
        }
    });
    return out;
}

// A UTF-16 file: its byte order, its units after the byte-order mark, and an odd last byte,
// which is kept but not read.
struct Utf16File {
    bool bigEndian;
    std::u16string units;
    std::string_view oddByte;
};

std::optional<Utf16File> AsUtf16(std::string_view text) {
    const bool little = text.starts_with("\xFF\xFE");
    if (!little && !text.starts_with("\xFE\xFF")) {
        return std::nullopt;
    }
    const std::string_view body = text.substr(2);
    return Utf16File{!little, FromUtf16Bytes(body, !little),
                     body.substr(body.size() & ~std::size_t{1})};
}

} // namespace

bool NamesEqual(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Fold(a[i]) != Fold(b[i])) {
            return false;
        }
    }
    return true;
}

Values::Values(std::string_view text) {
    if (const std::optional<Utf16File> utf16 = AsUtf16(text)) {
        CollectValues(std::u16string_view(utf16->units), values_);
    } else {
        CollectValues(text, values_);
    }
}

std::optional<std::u16string> Values::Lookup(std::u16string_view section,
                                             std::u16string_view key) const {
    const auto it = values_.find(Folded(section) + u'\n' + Folded(key));
    if (it == values_.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::optional<std::u16string> Lookup(std::string_view text, std::u16string_view section,
                                     std::u16string_view key) {
    return Values(text).Lookup(section, key);
}

std::string Edit(std::string_view text, std::u16string_view section, std::u16string_view key,
                 const std::optional<std::u16string>& value) {
    if (const std::optional<Utf16File> utf16 = AsUtf16(text)) {
        const std::u16string edited =
            EditLines(std::u16string_view(utf16->units), section, key, value, false);
        return std::string(text.substr(0, 2)) + ToUtf16Bytes(edited, utf16->bigEndian) +
               std::string(utf16->oddByte);
    }
    return EditLines(text, section, key, value, text.starts_with(kUtf8Bom));
}

} // namespace ui::ini
