#pragma once
// The text of an INI file as the private-profile functions see it, without any file access:
// looking a value up and producing the text with one key set or deleted. A line is read as
// UTF-8 when it is valid UTF-8, else as Windows-1252 (the code page Windows programs write
// their files in); what we write is UTF-8. Every line that a change does not touch is kept byte
// for byte, stray bytes, NULs and text that is neither section nor key included.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ui::ini {

// Every value of a text, found in one pass, for any number of lookups.
class Values {
public:
    explicit Values(std::string_view text = {});
    // The value of `key` in the first section named `section`, without surrounding blanks
    // and without one pair of surrounding quotes (double or single); nullopt when either is
    // missing.
    std::optional<std::u16string> Lookup(std::u16string_view section,
                                         std::u16string_view key) const;

private:
    struct Raw {
        std::string bytes; // trimmed, as in the file
        bool utf8;         // how its line reads
    };
    // Folded section name, a line break (which no name holds), folded key name: the value of
    // the first such key.
    std::unordered_map<std::u16string, Raw> values_;
};

// One lookup in a text.
std::optional<std::u16string> Lookup(std::string_view text, std::u16string_view section,
                                     std::u16string_view key);

// `text` with `key` of `section` set to `value`, or deleted (with any duplicates in that
// section) when `value` is nullopt.
// A missing section is appended; a value that would not read back unchanged (surrounding
// blanks, a pair of quotes around it) is written in double quotes; line breaks and NULs in
// a value, which the format cannot hold, are written as blanks.
std::string Edit(std::string_view text, std::u16string_view section, std::u16string_view key,
                 const std::optional<std::u16string>& value);

// Case-insensitive comparison of section and key names.
bool NamesEqual(std::u16string_view a, std::u16string_view b);

} // namespace ui::ini
