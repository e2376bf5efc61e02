#pragma once
// The text of an INI file as the private-profile functions see it, without any file access:
// looking a value up and producing the text with one key set or deleted.
//
// A file that starts with a UTF-16 byte-order mark (either byte order) is UTF-16 throughout
// and is written back so. Any other file is read line by line: a line is UTF-8 when it is
// valid UTF-8, else Windows-1252 (the code page Windows programs write their files in). A line
// we write there is Windows-1252 when every character has a form in it, so that the Windows
// functions read it too, and UTF-8 otherwise (and always in a file with a UTF-8 byte-order
// mark). Every line that a change does not touch is kept byte for byte, stray bytes, NULs and
// text that is neither section nor key included.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ui::ini {

// Every value of a text, found in one pass, for any number of lookups.
class Values {
public:
    explicit Values(std::string_view text = {});
    // The value of `key` in the first section named `section`: up to a NUL, without
    // surrounding blanks (tabs, vertical tabs, form feeds and Ctrl-Z count as blanks) and
    // without one pair of surrounding quotes (double or single); nullopt when either is
    // missing. A NUL ends section and key names as well.
    std::optional<std::u16string> Lookup(std::u16string_view section,
                                         std::u16string_view key) const;

private:
    // Folded section name, a line break (which no name holds), folded key name: the value of
    // the first such key.
    std::unordered_map<std::u16string, std::u16string> values_;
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
