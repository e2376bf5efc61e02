// What the INI reader makes of lines that are not plain UTF-8, and of quotes: lines written on
// Windows (Windows-1252), stray bytes and NULs, damaged section headers, and single quotes,
// each read as the private-profile functions read them.

#include "platform/base/Utf.h"
#include "platform/files/IniText.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace std::string_literals;

struct DecodeCase {
    const char* what;
    std::string content;
    std::u16string section;
    std::u16string key;
    std::optional<std::u16string> expected;
};

class IniDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(IniDecode, ReadsEveryLine) {
    const DecodeCase& c = GetParam();
    EXPECT_EQ(ui::ini::Lookup(c.content, c.section, c.key), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, IniDecode,
    ::testing::Values(
        // Lines that are not UTF-8 are Windows-1252; UTF-8 lines stay UTF-8.
        DecodeCase{"Windows-1252 name", "[BL]\r\nL10=07 00345 M\xFCller \x80\r\n", u"BL", u"L10",
                   u"07 00345 M\u00FCller \u20AC"},
        DecodeCase{"UTF-8 line beside a Windows-1252 one", "[s]\nj=\xE4\nk=\xC3\xA4\n", u"s", u"k",
                   u"\u00E4"},
        DecodeCase{"stray FF", "[s]\nk=ab\xFF\n", u"s", u"k", u"ab\u00FF"},
        DecodeCase{"lone E4", "[s]\nk=M\xE4rz\n", u"s", u"k", u"M\u00E4rz"},
        DecodeCase{"unassigned byte", "[s]\nk=\x81\x9F\n", u"s", u"k", u"\u0081\u0178"},
        // A stray byte in a header does not hide the section, nor move its keys elsewhere.
        DecodeCase{"stray byte after a header", "[BL]\nL10=1\n[BLL]\xFF\nL10=2\n", u"BLL", u"L10",
                   u"2"},
        DecodeCase{"keys of a damaged header stay in it", "[BL]\nL10=1\n[B\xFFL]\nober=x\n", u"BL",
                   u"ober", std::nullopt},
        DecodeCase{"damaged header is a section of its own", "[BL]\n[B\xFFL]\nober=x\n",
                   u"B\u00FFL", u"ober", u"x"},
        DecodeCase{"name runs to the last bracket", "[a]b]\nk=1\n", u"a]b", u"k", u"1"},
        DecodeCase{"Windows-1252 names compare without case", "[GR\xDC\xDF\x9F]\nk=1\n",
                   u"gr\u00FC\u00DF\u00FF", u"K", u"1"},
        // One pair of single quotes goes as double quotes do.
        DecodeCase{"single quotes", "[schw]\nstufe='S'\n", u"schw", u"stufe", u"S"},
        DecodeCase{"one single pair only", "[s]\nk=''x''\n", u"s", u"k", u"'x'"},
        DecodeCase{"empty in single quotes", "[s]\nk=''\n", u"s", u"k", u""},
        DecodeCase{"lone single quote", "[s]\nk='\n", u"s", u"k", u"'"},
        DecodeCase{"quotes that do not match", "[s]\nk='x\"\n", u"s", u"k", u"'x\""}),
    [](const auto& info) {
        std::string name;
        for (const char ch : std::string(info.param.what)) {
            name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        }
        return name;
    });

TEST(IniDecode, ValuesInQuotesOfEitherKindReadBackAsWritten) {
    for (const std::u16string value : {u"'S'", u"''", u"'", u"'x\"", u"\"'\"", u"'\u00E4'"}) {
        const std::string text = ui::ini::Edit("[schw]\nstufe='S'\n", u"schw", u"stufe", value);
        EXPECT_EQ(ui::ini::Lookup(text, u"schw", u"stufe"), value) << text;
    }
}

TEST(IniDecode, AnEditKeepsTheLinesBehindADamagedHeader) {
    const std::string before = "[BL]\r\nL10=M\xFCller\r\n[BLL]\xFF\r\nL10=x\r\n";
    const std::string after = ui::ini::Edit(before, u"BL", u"L11", u"J\u00FCrgen");
    EXPECT_EQ(after, "[BL]\r\nL10=M\xFCller\r\nL11=J\xFCrgen\r\n[BLL]\xFF\r\nL10=x\r\n");
    EXPECT_EQ(ui::ini::Lookup(after, u"BL", u"L10"), u"M\u00FCller");
    EXPECT_EQ(ui::ini::Lookup(after, u"BLL", u"L10"), u"x");
    // Deleting a key of the section behind the damaged header leaves the one before alone.
    const std::string deleted = ui::ini::Edit(after, u"BLL", u"L10", std::nullopt);
    EXPECT_EQ(deleted, "[BL]\r\nL10=M\xFCller\r\nL11=J\xFCrgen\r\n[BLL]\xFF\r\n");
}

TEST(Windows1252, DecodesEveryByte) {
    const struct {
        unsigned char byte;
        char16_t expected;
    } cases[] = {{0x41, u'A'},      {0x80, u'\u20AC'}, {0x81, u'\u0081'}, {0x8A, u'\u0160'},
                 {0x8D, u'\u008D'}, {0x91, u'\u2018'}, {0x9D, u'\u009D'}, {0x9F, u'\u0178'},
                 {0xA0, u'\u00A0'}, {0xC4, u'\u00C4'}, {0xE4, u'\u00E4'}, {0xFF, u'\u00FF'}};
    for (const auto& c : cases) {
        EXPECT_EQ(ui::FromWindows1252(std::string(1, char(c.byte))), std::u16string(1, c.expected))
            << int(c.byte);
    }
    EXPECT_EQ(ui::FromWindows1252("a\0b"s), u"a\0b"s);
}

TEST(Windows1252, Utf8CheckRejectsWhatDoesNotDecode) {
    for (const std::string& good : {""s, "plain"s, "a\0b"s, "\xC3\xA4\xF0\x9F\x98\x80"s}) {
        EXPECT_TRUE(ui::IsUtf8(good)) << good;
    }
    for (const std::string& bad : {"\xFF"s, "M\xE4rz"s, "\xC3"s, "\xC0\xAF"s, "\xED\xA0\x80"s,
                                   "\xF4\x90\x80\x80"s, "\xE2\x82"s}) {
        EXPECT_FALSE(ui::IsUtf8(bad)) << bad;
    }
}

} // namespace
