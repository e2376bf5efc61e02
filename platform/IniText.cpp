#include "IniText.h"

#include "Utf.h"

#include <unordered_set>
#include <vector>

namespace ui::ini {

namespace {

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

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && IsBlank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

struct Line {
    std::string_view body; // without its line end
    std::string_view end;  // "\n", "\r\n", "\r" or empty at the end of the text
    enum class Kind { Other, Section, Key } kind = Kind::Other;
    std::string_view name;  // section or key name, trimmed, as bytes
    std::string_view value; // raw value text of a key, trimmed, as bytes
    bool utf8 = true;       // how the line's bytes read

    std::u16string Text(std::string_view part) const {
        return utf8 ? FromUtf8(part) : FromWindows1252(part);
    }
};

// Reads what a line says, as the private-profile functions do. Every line is read: one that
// is not UTF-8 is Windows-1252 (as Windows programs write their files), and a stray byte or a
// NUL is text that a check can catch, not a reason to pass over the line. The characters that
// give a line its form are ASCII, which both encodings keep as they are.
void Classify(Line& line, bool first) {
    std::string_view body = line.body;
    if (first && body.starts_with("\xEF\xBB\xBF")) {
        body.remove_prefix(3); // a byte-order mark stays in the file but is not read
    }
    line.utf8 = IsUtf8(body);
    body = Trim(body);
    if (body.empty() || body.front() == ';') {
        return;
    }
    if (body.front() == '[') {
        // The name runs to the last "]": anything after it does not hide the section.
        const std::size_t close = body.rfind(']');
        if (close != std::string_view::npos) {
            line.kind = Line::Kind::Section;
            line.name = Trim(body.substr(1, close - 1));
        }
        return;
    }
    const std::size_t eq = body.find('=');
    if (eq == std::string_view::npos || Trim(body.substr(0, eq)).empty()) {
        return;
    }
    line.kind = Line::Kind::Key;
    line.name = Trim(body.substr(0, eq));
    line.value = Trim(body.substr(eq + 1));
}

// Calls visit(index, line) for every line. Lines are not stored: a hostile file of
// millions of empty lines costs time, not memory.
template <class F> void ForEachLine(std::string_view text, F visit) {
    std::size_t start = 0;
    for (std::size_t index = 0; start < text.size(); ++index) {
        const std::size_t stop = text.find_first_of("\r\n", start);
        Line line;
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

struct Found {
    bool section = false;
    std::size_t header = 0;        // index of the first matching section's header line
    std::size_t lastFilled = 0;    // its last non-empty line (the header if none)
    std::vector<std::size_t> keys; // every line of the key in that section, first first
    std::size_t lines = 0;
    bool lastHasEnd = false; // the text ends with a line end
};

// Only the first section of the name counts, as for the private-profile functions.
Found Find(std::string_view text, std::u16string_view section, std::u16string_view key) {
    Found f;
    enum { Before, Inside, After } where = Before;
    ForEachLine(text, [&](std::size_t i, const Line& line) {
        f.lines = i + 1;
        f.lastHasEnd = !line.end.empty();
        if (line.kind == Line::Kind::Section) {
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
        if (line.kind == Line::Kind::Key && NamesEqual(line.Text(line.name), key)) {
            f.keys.push_back(i);
        }
    });
    return f;
}

std::string ValueText(std::u16string_view value) {
    std::string text = ToUtf8(value);
    for (char& c : text) {
        if (c == '\r' || c == '\n' || c == '\0') {
            c = ' ';
        }
    }
    const bool blankEdge = !text.empty() && (IsBlank(text.front()) || IsBlank(text.back()));
    const bool quoted = text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
                        text.back() == text.front();
    if (blankEdge || quoted) {
        return '"' + text + '"';
    }
    return text;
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
    // Only the first section of a name counts, as for the private-profile functions.
    std::unordered_set<std::u16string> seen;
    std::optional<std::u16string> current; // the folded name of the section we are in
    ForEachLine(text, [&](std::size_t, const Line& line) {
        if (line.kind == Line::Kind::Section) {
            std::u16string name = Folded(line.Text(line.name));
            current = seen.insert(name).second ? std::optional(std::move(name)) : std::nullopt;
        } else if (line.kind == Line::Kind::Key && current) {
            values_.try_emplace(*current + u'\n' + Folded(line.Text(line.name)),
                                Raw{std::string(line.value), line.utf8});
        }
    });
}

std::optional<std::u16string> Values::Lookup(std::u16string_view section,
                                             std::u16string_view key) const {
    const auto it = values_.find(Folded(section) + u'\n' + Folded(key));
    if (it == values_.end()) {
        return std::nullopt;
    }
    const Raw& raw = it->second;
    std::u16string value = raw.utf8 ? FromUtf8(raw.bytes) : FromWindows1252(raw.bytes);
    // One pair of matching quotes, double or single, is removed.
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front()) {
        value = value.substr(1, value.size() - 2);
    }
    return value;
}

std::optional<std::u16string> Lookup(std::string_view text, std::u16string_view section,
                                     std::u16string_view key) {
    return Values(text).Lookup(section, key);
}

std::string Edit(std::string_view text, std::u16string_view section, std::u16string_view key,
                 const std::optional<std::u16string>& value) {
    const Found f = Find(text, section, key);
    if (!value && f.keys.empty()) {
        return std::string(text);
    }
    const std::string nl = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
    const std::string keyLine = value ? ToUtf8(key) + '=' + ValueText(*value) : std::string();

    std::string out;
    out.reserve(text.size() + keyLine.size() + section.size() + 8);
    if (!f.section) {
        out = text;
        if (!out.empty()) {
            out += f.lastHasEnd ? nl : nl + nl;
        }
        out += '[' + ToUtf8(section) + ']' + nl + keyLine + nl;
        return out;
    }
    // A new key goes after the section's last non-empty line, so that a blank line that
    // separates it from the next section stays where it is.
    std::size_t nextKey = 0;
    ForEachLine(text, [&](std::size_t i, const Line& line) {
        const bool isKey = nextKey < f.keys.size() && f.keys[nextKey] == i;
        if (isKey) {
            ++nextKey;
            if (value) {
                // The first line takes the value; later duplicates stay, shadowed as before.
                out += nextKey == 1 ? std::string_view(keyLine) : line.body;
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
            out += line.end.empty() ? std::string_view(nl) : line.end;
        }
    });
    return out;
}

} // namespace ui::ini
