// UTF-16 <-> UTF-8 at the file and font boundaries: every valid text survives the round
// trip, and broken input becomes U+FFFD instead of failing or swallowing what follows.

#include "platform/base/Utf.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf, ValidTextRoundTrips) {
    const std::u16string texts[] = {u"", u"Skarnvolder \u00A0", u"Grüße, Bär ß€",
                                    u"\U0001F600 und \U00010348", u"\uFFFF\uE000\u0800\u07FF"};
    for (const auto& t : texts) {
        EXPECT_EQ(ui::FromUtf8(ui::ToUtf8(t)), t);
    }
    EXPECT_EQ(ui::ToUtf8(u"\u00E4\U0001F600"), "\xC3\xA4\xF0\x9F\x98\x80");
}

TEST(Utf, BrokenInputBecomesReplacementCharacters) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"a\xFF"
         "b",
         u"a\uFFFD"
         "b"},
        {"\xC3", u"\uFFFD"}, // cut at the end
        {"\xC3"
         "a",
         u"\uFFFD"
         "a"},                           // continuation missing: 'a' survives
        {"\xC0\xAF", u"\uFFFD\uFFFD"},   // overlong
        {"\xED\xA0\x80", u"\uFFFD"},     // encoded surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD"}, // beyond U+10FFFF
        {"\xE2\x82", u"\uFFFD"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::FromUtf8(c.utf8), c.utf16) << c.utf8;
    }
    EXPECT_EQ(ui::ToUtf8(u"a\xD800"
                         "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(ui::ToUtf8(u"\xDC00\xD800"), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

} // namespace
