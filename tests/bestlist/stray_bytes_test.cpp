// Best-list files at the byte level: rows with stray bytes or NULs are damage like any row
// whose check fails, while NUL padding and a closing Ctrl-Z are not; a stray byte in a section
// header moves no rows between levels; names are written so that Windows programs read them
// too; and a row in single quotes reads as stored.

#include "common/Common.h"
#include "platform/base/Utf.h"
#include "platform/files/IniText.h"
#include "support/ListWindow.h"

namespace {

using namespace std::string_literals;

using StrayBytes = ListWindow;

// The file text with the value of `key`'s line changed by `edit`.
template <class F> std::string EditValueBytes(std::string text, const std::string& key, F edit) {
    const std::size_t at = text.find("\n" + key + "=");
    EXPECT_NE(at, std::string::npos) << key;
    const std::size_t start = at + key.size() + 2;
    const std::size_t stop = text.find('\n', start);
    std::string value = text.substr(start, stop - start);
    edit(value);
    return text.replace(start, stop - start, value);
}

TEST_F(StrayBytes, RowsWithStrayBytesOrNulsWarnAndReset) {
    const struct {
        const char* name;
        void (*edit)(std::string&);
    } cases[] = {
        {"FF in place of a character", [](std::string& v) { v[4] = '\xFF'; }},
        {"FF at the end", [](std::string& v) { v += '\xFF'; }},
        {"a lone E4", [](std::string& v) { v.insert(6, "\xE4"); }},
        {"a NUL", [](std::string& v) { v.insert(3, "\0"s); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("");
        storeRows(u"BL", {u"01 00100 Anna", u"02 00200 Bert", u"03 00300 Cleo", u"04 00400 Dora"});
        writeFile(EditValueBytes(readFile(), "L13", c.edit));
        const std::size_t before = warnings();
        Form2->lesen();
        ASSERT_EQ(warnings(), before + 1);
        EXPECT_EQ(rows(), std::vector<std::u16string>(10, emptyPlace()));
        // The damaged line is gone with the reset.
        EXPECT_EQ(storedRows(u"BL"), std::vector<std::optional<std::u16string>>(10, emptyPlace()));
        EXPECT_TRUE(ui::IsUtf8(readFile()));
    }
}

TEST_F(StrayBytes, AStrayByteAfterAHeaderKeepsTheLevelsApart) {
    storeRows(u"BL", {u"01 00100 Anna"});
    storeRows(u"BLL", {u"02 00200 Bert", u"03 00300 Cleo"}, u"bert");
    std::string text = readFile();
    text.insert(text.find("[BLL]") + 5, "\xFF");
    writeFile(text);

    common.stufe = u"";
    Form2->lesen();
    std::vector<std::u16string> normal(10, emptyPlace());
    normal[0] = u"01 00100 Anna";
    EXPECT_EQ(rows(), normal);
    EXPECT_EQ(unit2.topHolder, u"");
    // Writing the normal list leaves the rows behind the damaged header alone.
    unit2.newTopEntry = false;
    Form2->schreiben();

    common.stufe = u"L";
    Form2->lesen();
    std::vector<std::u16string> easy(10, emptyPlace());
    easy[0] = u"02 00200 Bert";
    easy[1] = u"03 00300 Cleo";
    EXPECT_EQ(rows(), easy);
    EXPECT_EQ(unit2.topHolder, u" bert");
    EXPECT_EQ(warnings(), 0u);
    EXPECT_NE(readFile().find("[BLL]\xFF"), std::string::npos);
}

TEST_F(StrayBytes, NulPaddingAndAClosingCtrlZKeepTheList) {
    const struct {
        const char* name;
        std::string (*edit)(std::string);
    } cases[] = {
        {"NULs after a row",
         [](std::string t) {
             return EditValueBytes(t, "L11", [](std::string& v) { v += "\0\0\0"s; });
         }},
        {"NULs after the last line", [](std::string t) { return t + std::string(64, '\0'); }},
        {"Ctrl-Z at the end", [](std::string t) { return t + "\x1A"; }},
        {"Ctrl-Z in place of the last line break",
         [](std::string t) { return t.substr(0, t.size() - 1) + "\x1A"; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("");
        storeRows(u"BL", {u"01 00100 Anna", u"02 00200 Bert"});
        storeRows(u"BLL", {u"03 00300 Cleo"});
        writeFile(c.edit(readFile()));
        common.stufe = u"";
        Form2->lesen();
        EXPECT_EQ(warnings(), 0u);
        EXPECT_EQ(rows()[0], u"01 00100 Anna");
        EXPECT_EQ(rows()[1], u"02 00200 Bert");
        common.stufe = u"L";
        Form2->lesen();
        EXPECT_EQ(warnings(), 0u);
        EXPECT_EQ(rows()[0], u"03 00300 Cleo");
    }
}

TEST_F(StrayBytes, NamesAreWrittenSoThatWindowsProgramsReadThemToo) {
    const std::vector<std::u16string> names = {u"01 00100 M\u00FCller", u"02 00200 Gr\u00FC\u00DFe",
                                               u"03 00300 \u00C4rger \u20AC",
                                               u"04 00400 \u0141ukasz"};
    unit2.userName = u"J\u00FCrgen";
    // The last entered goes to row 1.
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        enter(*it);
    }
    EXPECT_NE(readFile().find("\xFC"), std::string::npos);

    // Read as the Windows functions read it, the whole file in Windows-1252: every name that
    // has a form there reads as written.
    const std::string asWindows = ui::ToUtf8(ui::FromWindows1252(readFile()));
    for (std::size_t i = 0; i < 3; ++i) {
        const auto stored =
            ui::ini::Lookup(asWindows, u"BL", u"L1" + ui::FromUtf8(std::to_string(i)));
        ASSERT_TRUE(stored);
        EXPECT_EQ(decodeRow(*stored), names[i]);
    }
    EXPECT_EQ(ui::ini::Lookup(asWindows, u"BL", u"ober"), scramble(u" J\u00FCrgen"));

    Form2->lesen();
    EXPECT_EQ(warnings(), 0u);
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(rows()[i], names[i]);
    }
    EXPECT_EQ(unit2.topHolder, u" J\u00FCrgen");
}

TEST_F(StrayBytes, ARowInSingleQuotesReadsAsStored) {
    storeRows(u"BL", {u"01 00100 Anna", u"02 00200 Bert"});
    writeFile(EditValueBytes(readFile(), "L11", [](std::string& v) { v = "'" + v + "'"; }));
    Form2->lesen();
    EXPECT_EQ(warnings(), 0u);
    EXPECT_EQ(rows()[1], u"02 00200 Bert");
}

} // namespace
