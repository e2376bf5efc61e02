// The best lists in the shared file: reading a level's list into the rows, the warning and
// reset on damaged or manipulated data, writing with "ober", and text that must come back
// unchanged.

#include "common/Common.h"
#include "controls/PictBtn.h"
#include "platform/IniText.h"
#include "platform/TApplication.h"
#include "platform/Utf.h"
#include "support/ListWindow.h"

#include <filesystem>

namespace {

const std::u16string warningText = u"Fehlerhafte oder mnapulierte Daten gefunden.\r\r\n"
                                   u"Die Bestenlliste wird zur\u00FCckgesetzt";

using Store = ListWindow;

TEST_F(Store, NoFileReadsTenEmptyPlacesAndCreatesNothing) {
    Form2->dmm(12)->SetCaption(u"stale");
    unit2.topHolder = u" someone";
    Form2->lesen();
    EXPECT_EQ(rows(), std::vector<std::u16string>(10, emptyPlace()));
    EXPECT_EQ(unit2.topHolder, u"");
    EXPECT_EQ(warnings(), 0u);
    EXPECT_FALSE(fileExists());
}

TEST_F(Store, MissingKeysAreEmptyPlacesAndTheLevelPicksItsSection) {
    storeRows(u"BL", {u"03 00250 Anna", u"05 00300 Bert"});
    storeRows(u"BLS", {u"01 00100 Cleo"}, u"cleo");
    Form2->lesen();
    std::vector<std::u16string> expected(10, emptyPlace());
    expected[0] = u"03 00250 Anna";
    expected[1] = u"05 00300 Bert";
    EXPECT_EQ(rows(), expected);
    EXPECT_EQ(unit2.topHolder, u"");

    common.stufe = u"S";
    Form2->lesen();
    expected = std::vector<std::u16string>(10, emptyPlace());
    expected[0] = u"01 00100 Cleo";
    EXPECT_EQ(rows(), expected);
    EXPECT_EQ(unit2.topHolder, u" cleo");
    EXPECT_EQ(warnings(), 0u);
}

TEST_F(Store, DamagedRowsWarnAndResetOnlyTheirLevel) {
    const std::vector<std::u16string> kept = {u"02 00111 Other level"};
    std::u16string changed = encodeRow(u"04 00300 Dora");
    changed[3] = u'Q';
    const struct {
        const char* name;
        std::u16string value; // of row 4 in [BLL]
    } cases[] = {
        {"empty value", u""},
        {"plain text", u"04 00300 Dora"},
        {"one character changed", changed},
        {"valid check, longer than a row", encodeRow(u"04 00300 " + std::u16string(40, u'x'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("");
        storeRows(u"BL", kept);
        storeRows(u"BLL", {u"01 00100 Anna", u"02 00200 Bert", u"03 00300 Cleo"}, u"anna");
        writeFile(ui::ini::Edit(readFile(), u"BLL", u"L13", c.value));
        const std::size_t before = warnings();
        common.stufe = u"L";
        Form2->lesen();
        ASSERT_EQ(warnings(), before + 1);
        EXPECT_EQ(backend().MessageBoxes().back().caption, u"ACHTUNG");
        EXPECT_EQ(backend().MessageBoxes().back().text, warningText);
        EXPECT_EQ(rows(), std::vector<std::u16string>(10, emptyPlace()));
        // The reset is written at once: ten empty places, no "ober", the other level kept.
        EXPECT_EQ(storedRows(u"BLL"), std::vector<std::optional<std::u16string>>(10, emptyPlace()));
        EXPECT_FALSE(stored(u"BLL", u"ober"));
        EXPECT_EQ(storedRows(u"BL")[0], kept[0]);
    }
}

TEST_F(Store, RowsAndTheTopUserComeBackUnchanged) {
    unit2.userName = u"J\u00FCrgen \U0001F600";
    const std::vector<std::u16string> names = {
        u"01 00100 M\u00FCller \u00C4\u00D6\u00DC\u00DF",
        u"02 00200 \U0001F600\U0001F680 space ",
        u"03 00300 \"quoted\"",
        u"04 00400  =;[x]#",
        u"05 00500",
        u"06 00600 ",
    };
    for (std::size_t i = 0; i < 10; ++i) {
        Form2->dmm(10 + int(i))->SetCaption(i < names.size() ? names[i] : emptyPlace());
    }
    unit2.newTopEntry = true;
    Form2->schreiben();
    // Stored scrambled: no name of the table's characters appears in plain form.
    EXPECT_EQ(readFile().find("quoted"), std::string::npos);
    for (std::size_t i = 0; i < 10; ++i) {
        Form2->dmm(10 + int(i))->SetCaption(u"");
    }
    Form2->lesen();
    EXPECT_EQ(warnings(), 0u);
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(rows()[i], names[i]);
    }
    EXPECT_EQ(unit2.topHolder, u" " + unit2.userName);
}

TEST_F(Store, OberRecordsOnlyTheLatestFirstPlace) {
    unit2.newTopEntry = true;
    Form2->schreiben();
    EXPECT_EQ(stored(u"BL", u"ober"), scramble(u" " + unit2.userName));
    unit2.newTopEntry = false;
    Form2->schreiben();
    EXPECT_FALSE(stored(u"BL", u"ober"));
    // A reset deletes it too.
    unit2.newTopEntry = true;
    Form2->schreiben();
    Form2->machneu();
    EXPECT_FALSE(unit2.newTopEntry);
    EXPECT_FALSE(stored(u"BL", u"ober"));
}

TEST_F(Store, AFileTooLargeToReadIsDamageAndTheResetMakesTheListWritable) {
    common.stufe = u"L";
    writeFile("[BLL]\nL10=" + std::string(17u << 20, 'Z') + "\n");
    Form2->lesen();
    ASSERT_EQ(warnings(), 1u);
    EXPECT_EQ(backend().MessageBoxes().back().text, warningText);
    EXPECT_EQ(rows(), std::vector<std::u16string>(10, emptyPlace()));
    EXPECT_LT(readFile().size(), 1024u);
    EXPECT_EQ(storedRows(u"BLL"), std::vector<std::optional<std::u16string>>(10, emptyPlace()));

    // The next result enters the list like any other.
    winGame(7, 345);
    openList();
    type(u"Anna");
    pressKey(ui::VK_RETURN);
    EXPECT_EQ(warnings(), 1u);
    EXPECT_EQ(storedRows(u"BLL")[0], u"07 00345 Anna");
}

TEST_F(Store, AFailedResetIsReportedAndTheListStillOpens) {
    storeRows(u"BL", {u"01 00100 Anna"});
    writeFile(ui::ini::Edit(readFile(), u"BL", u"L11", u"broken"));
    // Just below the bound of the game's files: it reads, but no longer list fits in.
    std::string text = readFile() + ";";
    text.resize((1u << 20) - 8, 'z');
    writeFile(text + "\n");
    openList();
    const auto& boxes = backend().MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, warningText);
    EXPECT_EQ(boxes[1].text, ui::FromUtf8("In " + file() + " kann nicht geschrieben werden."));
    EXPECT_TRUE(Form2->Visible());
    EXPECT_EQ(rows(), std::vector<std::u16string>(10, emptyPlace()));
    // The way out gives the main window its buttons back.
    pressKey(ui::VK_ESCAPE);
    EXPECT_FALSE(Form2->Visible());
    EXPECT_TRUE(Form1->start->Enabled());
}

} // namespace
