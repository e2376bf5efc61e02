#pragma once
// The text of an INI file as the private-profile functions see it, without any file access:
// looking a value up and producing the text with one key set or deleted. Every line that a
// change does not touch is kept byte for byte, including lines that cannot be read (invalid
// UTF-8, NUL bytes, stray text), which lookups skip.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ui::ini {

// Every value of a text, found in one pass, for any number of lookups.
class Values {
public:
    explicit Values(std::string_view text = {});
    // The value of `key` in the first section named `section`; nullopt when either is missing.
    std::optional<std::u16string> Lookup(std::u16string_view section,
                                         std::u16string_view key) const;

private:
    // Folded section name, a line break (which no name holds), folded key name: the raw
    // value text of the first such key.
    std::unordered_map<std::u16string, std::string> values_;
};

// One lookup in a text.
std::optional<std::u16string> Lookup(std::string_view text, std::u16string_view section,
                                     std::u16string_view key);

// `text` with `key` of `section` set to `value`, or deleted (with any duplicates in that
// section) when `value` is nullopt.
// A missing section is appended; a value that would not read back unchanged (surrounding
// blanks, surrounding quotes) is written in quotes; line breaks and NULs in a value, which
// the format cannot hold, are written as blanks.
std::string Edit(std::string_view text, std::u16string_view section, std::u16string_view key,
                 const std::optional<std::u16string>& value);

// Case-insensitive comparison of section and key names.
bool NamesEqual(std::u16string_view a, std::u16string_view b);

} // namespace ui::ini
