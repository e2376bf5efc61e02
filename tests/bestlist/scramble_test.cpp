// The protection of stored rows: the self-inverse substitution, the check character over
// UTF-16 code units, and what the reader accepts. Known values come from an independent
// model of the routines, not from the code under test.

#include "bestlist/Unit2Scramble.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

TEST(Scramble, KnownValuesAndRoundTrips) {
    const struct {
        std::u16string plain;
        std::u16string stored;
    } cases[] = {
        {u"", u""},
        // Only characters of the table change; blanks, umlauts and non-BMP units stay.
        {u"07 00345 M\u00FCllerX", u"Z= ZZ'JM 5\u00FCQQBC]"},
        {u"03 00222 \U0001F600bG", u"Z' ZZ))) \U0001F600is"},
        {u"\u00E4\u00F6\u00FC \u00DF\u20AC", u"\u00E4\u00F6\u00FC \u00DF\u20AC"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scramble(c.plain), c.stored);
        EXPECT_EQ(scramble(c.stored), c.plain);
    }
}

TEST(Scramble, PairsEveryPrintableCharacterWithAnother) {
    // A self-inverse map of the printable ASCII range: every text comes back, no two
    // characters share an image, and the characters the file format trims stay as they are.
    std::u16string all;
    for (char16_t c = 0x20; c < 0x7F; ++c) {
        all += c;
    }
    const std::u16string s = scramble(all);
    EXPECT_EQ(scramble(s), all);
    EXPECT_EQ(std::set<char16_t>(s.begin(), s.end()).size(), all.size());
    int moved = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        moved += s[i] != all[i];
    }
    // 91 table characters; the middle one pairs with itself.
    EXPECT_EQ(moved, 90);
    EXPECT_EQ(scramble(u" \""), u" \"");
}

TEST(CheckChar, KnownValuesOverCodeUnits) {
    const struct {
        std::u16string text;
        char16_t check;
    } cases[] = {
        {u"", u'5'},
        {u"x", u'Q'},
        {u"07 00345 M\u00FCller", u'X'},
        {u"12 00400 \u00DCnal \u00DF", u'8'},
        // The emoji counts as two code units, at an odd and an even position.
        {u"03 00222 \U0001F600b", u'G'},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(checkChar(c.text), c.check) << int(c.text.size());
        EXPECT_EQ(withCheckChar(c.text), c.text + c.check);
    }
}

TEST(CheckChar, DigitSum) {
    const std::pair<std::uint32_t, int> cases[] = {
        {0, 0}, {7, 7}, {1900515, 21}, {4294967295u, 57}};
    for (const auto& [n, sum] : cases) {
        EXPECT_EQ(digitSum(n), sum) << n;
    }
}

TEST(CheckChar, VerifyGivesTheLengthOrMinusOne) {
    const struct {
        std::u16string text;
        int result;
    } cases[] = {
        {u"", -1},
        // One character is compared with the check character of the empty text.
        {u"5", 0},
        {u"6", -1},
        {u"xQ", 1},
        {u"xR", -1},
        {u"07 00345 M\u00FCllerX", 15},
        // Swapping two characters changes the sum.
        {u"70 00345 M\u00FCllerX", -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(verifyCheckChar(c.text), c.result);
    }
}

TEST(CheckChar, LongHostileTextsDoNotOverflowTheSum) {
    // Every unit at the largest code: with a 32-bit sum this wraps and differs.
    const std::u16string text(3'000'000, u'\uFFFF');
    const std::uint64_t s = (text.size() + 7) * 13 + 1'500'000ull * 21 + 1'500'000ull * 0xFFFF;
    EXPECT_EQ(checkChar(text), char16_t(u'0' + s % 43));
}

TEST(Rows, TheStoredDefaultsFollowFromTheEmptyPlace) {
    const std::u16string row = scramble(storedDefaultRow);
    ASSERT_EQ(row.size(), 21u);
    EXPECT_EQ(storedDefaultEntry, encodeRow(row));
    EXPECT_EQ(decodeRow(storedDefaultEntry), row);
    // Its row key ranks below every result the game can hand over.
    EXPECT_GT(row.substr(0, 8), std::u16string(u"99 99999"));
}

TEST(Rows, DecodeAcceptsOnlyWhatPassesItsCheckAndFitsARow) {
    const std::u16string longest = u"01 00100 " + std::u16string(20, u'\u00FC');
    const struct {
        const char* name;
        std::u16string stored;
        std::optional<std::u16string> row;
    } cases[] = {
        {"row key only", encodeRow(u"07 00345"), u"07 00345"},
        {"umlauts", encodeRow(u"07 00345 M\u00FCller"), u"07 00345 M\u00FCller"},
        {"beyond the BMP", encodeRow(u"03 00222 \U0001F600b"), u"03 00222 \U0001F600b"},
        {"trailing blanks", encodeRow(u"07 00345 Al  "), u"07 00345 Al  "},
        {"longest row", encodeRow(longest), longest},
        {"empty value", u"", std::nullopt},
        {"plain text", u"07 00345 Bob", std::nullopt},
        {"one character changed", u"Z= ZZ'JN 5\u00FCQQBC]", std::nullopt},
        // A valid check does not make a row of any length acceptable.
        {"longer than a row", encodeRow(longest + u"x"), std::nullopt},
        {"huge", encodeRow(std::u16string(100000, u'7')), std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeRow(c.stored), c.row) << c.name;
    }
}

} // namespace
