#pragma once
// How a best-list row is kept in the shared file: scrambled by a self-inverse substitution
// and followed by a check character, so that hand edits are found. Pure text routines, with
// no file or window, so that the reader can be fuzzed on its own.

#include <cstdint>
#include <optional>
#include <string>

// The substitution: a character of the table is replaced by its partner, any other stays.
// Applying it twice gives back the text.
std::u16string scramble(const std::u16string& T);
// The check character of T, summed over its UTF-16 code units.
char16_t checkChar(const std::u16string& T);
std::u16string withCheckChar(const std::u16string& T);
// The length of S without its check character, or -1 when the check character is wrong.
int verifyCheckChar(const std::u16string& S);
int digitSum(std::uint32_t n);

// The longest row text: row key, blank and a name of 20 characters.
constexpr std::size_t maxRowLength = 29;

// The stored value of one row, as written to the file.
std::u16string encodeRow(const std::u16string& row);
// The row text of a stored value; nullopt when it fails its check or is longer than any row
// can be, so that a hostile value never reaches the window.
std::optional<std::u16string> decodeRow(const std::u16string& stored);

// The row of an empty place, scrambled (21 characters), and with its check character as a
// missing key reads (22 characters).
extern const std::u16string storedDefaultRow;
extern const std::u16string storedDefaultEntry;
