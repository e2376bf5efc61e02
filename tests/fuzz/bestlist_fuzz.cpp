// The best-list reader on arbitrary file contents: every row of every level either fails
// (and the list is reset) or is a row the window can hold, which writes back to the very
// value it was read from. With the first byte 0xFF, the rest is a row text instead, which
// must come back from its stored form whenever it fits a row.

#include "bestlist/Unit2Scramble.h"
#include "platform/base/Utf.h"
#include "platform/files/IniText.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

void ReadFile(std::string_view text) {
    for (const std::u16string_view section : {u"BL", u"BLL", u"BLS"}) {
        const auto top = ui::ini::Lookup(text, section, u"ober");
        if (top) {
            Check(scramble(scramble(*top)) == *top);
        }
        for (int i = 10; i <= 19; ++i) {
            const std::u16string key = u"L" + ui::FromUtf8(std::to_string(i));
            const std::u16string value =
                ui::ini::Lookup(text, section, key).value_or(storedDefaultEntry);
            const auto row = decodeRow(value);
            if (row) {
                Check(row->size() <= maxRowLength);
                Check(encodeRow(*row) == value);
            }
        }
    }
}

void RoundTrip(std::string_view bytes) {
    const std::u16string row = ui::FromUtf8(bytes);
    const std::u16string stored = encodeRow(row);
    Check(stored.size() == row.size() + 1);
    const auto back = decodeRow(stored);
    Check(back ? *back == row : row.size() > maxRowLength);
    // Written into a file and read again, the value is the same. The name field takes no
    // control characters, and the file format cannot hold line breaks.
    for (const char16_t c : row) {
        if (c < 0x20) {
            return;
        }
    }
    const std::string file = ui::ini::Edit("", u"BL", u"L10", stored);
    Check(ui::ini::Lookup(file, u"BL", u"L10") == stored);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!bytes.empty() && data[0] == 0xFF) {
        RoundTrip(bytes.substr(1));
    } else {
        ReadFile(bytes);
    }
    return 0;
}
