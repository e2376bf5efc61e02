// INI files as Windows programs leave them and read them: NUL padding and Ctrl-Z at the end,
// files saved as UTF-16, and names that Windows reads only in Windows-1252. Each case gives
// the file's bytes, the value read, and the bytes after writing a value to the same key.

#include "platform/base/Utf.h"
#include "platform/files/IniText.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace std::string_literals;

// A UTF-16 file with its byte-order mark, built unit by unit.
std::string Utf16(std::u16string_view text, bool bigEndian = false) {
    // The literals hold no NUL, so plain C strings carry both bytes of the mark. U+FEFF comes out
    // as FE FF in big endian and as FF FE in little endian.
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t u : text) {
        // pair holds the low byte first whatever the host's own byte order. U+20AC gives AC 20,
        // and a big-endian file swaps that to 20 AC. Bytes are appended one at a time because the
        // high byte of an ASCII unit is NUL, which would end a C string.
        const char pair[2] = {char(u & 0xFF), char(u >> 8)};
        out += bigEndian ? pair[1] : pair[0];
        out += bigEndian ? pair[0] : pair[1];
    }
    return out;
}

// The cases below fill this by position, so the order of the fields is part of their meaning.
// Swapping section and key, both UTF-16 strings, would still compile.
struct WindowsCase {
    const char* what;
    std::string file;
    std::u16string section;
    std::u16string key;
    // nullopt means the key is absent before the write, which is not the same as a key with an
    // empty value.
    std::optional<std::u16string> read;
    std::u16string write;
    // Compared byte for byte, so line breaks, byte-order mark and encoding count as well as the
    // value.
    std::string written;
};

class IniAsWindows : public ::testing::TestWithParam<WindowsCase> {};

// The edit starts from the original bytes, and the last check reads its result back. This catches
// a value that is written as expected but read differently. In the big-endian case that writes an
// empty value, the last lookup has to give an empty string and not nullopt.
TEST_P(IniAsWindows, ReadsAndWritesBack) {
    const WindowsCase& c = GetParam();
    EXPECT_EQ(ui::ini::Lookup(c.file, c.section, c.key), c.read);
    const std::string written = ui::ini::Edit(c.file, c.section, c.key, c.write);
    EXPECT_EQ(written, c.written);
    EXPECT_EQ(ui::ini::Lookup(written, c.section, c.key), c.write);
}

// GoogleTest accepts only letters, digits and underscores here, and names must be unique within a
// suite. Two descriptions that differ only in punctuation would therefore collide. "Ctrl-Z right
// after a value" becomes Ctrl_Z_right_after_a_value.
std::string CaseName(const ::testing::TestParamInfo<WindowsCase>& info) {
    std::string name;
    for (const char ch : std::string(info.param.what)) {
        // std::isalnum is undefined for a negative char, hence the cast.
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    }
    return name;
}

// Literals with an embedded NUL need the s suffix, or the string would stop at the first NUL and
// the case would test a shorter file. Rewriting a value drops the padding or the text after a NUL
// on its line, so k=ab, NUL, cd becomes k=x. The section line with a NUL stays as it was. Values
// with an outer control character are quoted because the reader trims such characters from bare
// values.
INSTANTIATE_TEST_SUITE_P(
    PaddingAndNuls, IniAsWindows,
    ::testing::Values(WindowsCase{"NULs after a value", "[BL]\r\nL10=abc\0\0\0\r\nL11=d\r\n"s,
                                  u"BL", u"L10", u"abc", u"xyz", "[BL]\r\nL10=xyz\r\nL11=d\r\n"},
                      WindowsCase{"NULs at the end of the file", "[BL]\r\nL19=abc\0\0\0\0"s, u"BL",
                                  u"L19", u"abc", u"x", "[BL]\r\nL19=x"},
                      WindowsCase{"a NUL inside a value ends it", "[s]\nk=ab\0cd\n"s, u"s", u"k",
                                  u"ab", u"x", "[s]\nk=x\n"},
                      WindowsCase{"Ctrl-Z right after a value", "[BL]\r\nL19=abc\x1A", u"BL",
                                  u"L19", u"abc", u"x", "[BL]\r\nL19=x"},
                      WindowsCase{"a new key goes before a closing Ctrl-Z", "[BL]\r\nL10=a\r\n\x1A",
                                  u"BL", u"L11", std::nullopt, u"b",
                                  "[BL]\r\nL10=a\r\nL11=b\r\n\x1A"},
                      WindowsCase{"vertical tab and form feed around a value",
                                  "[s]\nk=\v\fa b\f\v\n", u"s", u"k", u"a b", u"c", "[s]\nk=c\n"},
                      WindowsCase{"a NUL ends a section name", "[BL\0junk]\nL10=1\n"s, u"BL",
                                  u"L10", u"1", u"2", "[BL\0junk]\nL10=2\n"s},
                      WindowsCase{"a NUL ends a key name", "[s]\nk\0junk=1\n"s, u"s", u"k", u"1",
                                  u"2", "[s]\nk=2\n"},
                      WindowsCase{"a value ending in Ctrl-Z is quoted", "[s]\n", u"s", u"k",
                                  std::nullopt, u"a\x1A", "[s]\nk=\"a\x1A\"\n"},
                      WindowsCase{"a value starting with a form feed is quoted", "", u"s", u"k",
                                  std::nullopt, u"\fa", "[s]\nk=\"\fa\"\n"}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    Utf16Files, IniAsWindows,
    ::testing::Values(
        WindowsCase{"little endian", Utf16(u"[schw]\r\nstufe=S\r\n"), u"schw", u"stufe", u"S", u"L",
                    Utf16(u"[schw]\r\nstufe=L\r\n")},
        WindowsCase{"big endian", Utf16(u"[schw]\r\nstufe=S\r\n", true), u"schw", u"stufe", u"S",
                    u"", Utf16(u"[schw]\r\nstufe=\r\n", true)},
        WindowsCase{"without a final line break", Utf16(u"[BL]\r\nL10=abc"), u"BL", u"L11",
                    std::nullopt, u"x", Utf16(u"[BL]\r\nL10=abc\r\nL11=x\r\n")},
        WindowsCase{"a new section", Utf16(u"[schw]\r\nstufe=S"), u"BL", u"L10", std::nullopt, u"x",
                    Utf16(u"[schw]\r\nstufe=S\r\n\r\n[BL]\r\nL10=x\r\n")},
        WindowsCase{"a name that needs more than Windows-1252 stays UTF-16",
                    Utf16(u"[BL]\r\nL10=a\r\n"), u"BL", u"L10", u"a", u"\u03A9 \U0001F600",
                    Utf16(u"[BL]\r\nL10=\u03A9 \U0001F600\r\n")},
        WindowsCase{"names outside ASCII", Utf16(u"[Gr\u00FC\u00DFe]\r\n\u00C4=\u20AC\r\n", true),
                    u"GR\u00DC\u00DFE", u"\u00C4", u"\u20AC", u"\u00FC",
                    Utf16(u"[Gr\u00FC\u00DFe]\r\n\u00C4=\u00FC\r\n", true)},
        WindowsCase{"NUL padding in UTF-16", Utf16(u"[BL]\r\nL10=abc\0\0"s), u"BL", u"L10", u"abc",
                    u"x", Utf16(u"[BL]\r\nL10=x")},
        WindowsCase{"lines of another key keep every unit and an odd last byte",
                    Utf16(u"[a]\r\nj=\xD800\r\n[s]\r\nk=1\r\n") + "!", u"s", u"k", u"1", u"2",
                    Utf16(u"[a]\r\nj=\xD800\r\n[s]\r\nk=2\r\n") + "!"}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    Windows1252Names, IniAsWindows,
    ::testing::Values(WindowsCase{"a Windows-1252 name", "", u"BL", u"L10", std::nullopt,
                                  u"Gr\u00FCn \u20AC", "[BL]\nL10=Gr\xFCn \x80\n"},
                      WindowsCase{"a name that needs UTF-8", "", u"BL", u"L10", std::nullopt,
                                  u"Gr\u00FCn \u03A9", "[BL]\nL10=Gr\xC3\xBCn \xCE\xA9\n"},
                      WindowsCase{"beside a UTF-8 name", "[BL]\r\nL10=\xCE\xA9\r\n", u"BL", u"L11",
                                  std::nullopt, u"J\u00FCrgen",
                                  "[BL]\r\nL10=\xCE\xA9\r\nL11=J\xFCrgen\r\n"},
                      WindowsCase{"replacing a UTF-8 name", "[BL]\nL10=J\xC3\xBCrgen\n", u"BL",
                                  u"L10", u"J\u00FCrgen", u"M\u00FCller", "[BL]\nL10=M\xFCller\n"},
                      // Its Windows-1252 bytes would read as the UTF-8 of another name.
                      WindowsCase{"a name whose Windows-1252 bytes are UTF-8", "", u"BL", u"L10",
                                  std::nullopt, u"\u00C3\u00BC", "[BL]\nL10=\xC3\x83\xC2\xBC\n"},
                      WindowsCase{"a new section in Windows-1252", "[a]\nk=1\n", u"\u00C4", u"k",
                                  std::nullopt, u"1", "[a]\nk=1\n\n[\xC4]\nk=1\n"},
                      WindowsCase{"a file marked as UTF-8 stays UTF-8", "\xEF\xBB\xBF[BL]\n", u"BL",
                                  u"L10", std::nullopt, u"Gr\u00FCn",
                                  "\xEF\xBB\xBF[BL]\nL10=Gr\xC3\xBCn\n"}),
    CaseName);

TEST(IniAsWindows, NamesInBothEncodingsInOneFileReadBack) {
    std::string text;
    const std::u16string names[] = {u"M\u00FCller", u"\u0141ukasz", u"\u00C4rger \u20AC",
                                    u"\U0001F600"};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        // Each edit works on the result of the one before, so earlier lines must survive later
        // writes in the other encoding. The key gets a single digit, L10 to L13 here, which limits
        // the list to ten names.
        text = ui::ini::Edit(text, u"BL", u"L1" + std::u16string(1, char16_t(u'0' + i)), names[i]);
    }
    EXPECT_EQ(text, "[BL]\nL10=M\xFCller\nL11=\xC5\x81ukasz\nL12=\xC4rger \x80\n"
                    "L13=\xF0\x9F\x98\x80\n");
    // One parsed object answers all the lookups here, whereas the cases above pass the file's text
    // to each lookup.
    const ui::ini::Values values(text);
    for (std::size_t i = 0; i < std::size(names); ++i) {
        EXPECT_EQ(values.Lookup(u"BL", u"L1" + std::u16string(1, char16_t(u'0' + i))), names[i]);
    }
}

TEST(Windows1252, EncodesExactlyWhatItDecodes) {
    // This includes bytes such as 0x81 that the code page leaves unassigned; they too must survive
    // the round trip.
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, char(b));
        EXPECT_EQ(ui::ToWindows1252(ui::FromWindows1252(byte)), byte) << b;
    }
    // U+0080 has no byte because 0x80 is the euro sign. One character that does not fit rejects
    // the whole text, as with the a before the emoji.
    for (const std::u16string text : {u"\u0080", u"\u0100", u"\u2000", u"a\U0001F600", u"\xD800"}) {
        EXPECT_EQ(ui::ToWindows1252(text), std::nullopt);
    }
}

} // namespace
