// The best lists in the shared file: reading a level's list into the rows, the warning and
// reset on damaged or manipulated data, writing with "ober", and text that must come back
// unchanged.

#include "common/Common.h"
#include "controls/PictBtn.h"
#include "platform/base/Utf.h"
#include "platform/files/IniText.h"
#include "platform/forms/TApplication.h"
#include "support/ListWindow.h"
#include "support/StoppedGame.h"

#include <algorithm>
#include <filesystem>

namespace {

// Compared character for character with the box's text, including the \r\r\n between the
// sentences, so it has to change together with the program's message.
const std::u16string warningText = u"Fehlerhafte oder mnapulierte Daten gefunden.\r\r\n"
                                   u"Die Bestenlliste wird zur\u00FCckgesetzt";

using Store = ListWindow;

// Wraps each caption in an optional, so that rows() can be compared with storedRows(), where
// nullopt means a missing or undecodable row.
std::vector<std::optional<std::u16string>> Shown(const std::vector<std::u16string>& rows) {
    return {rows.begin(), rows.end()};
}

// Ten rows of other players, none better than one shot.
std::vector<std::u16string> FullList() {
    std::vector<std::u16string> rows;
    // Runs from "02 00100 P2" to "11 00100 P11". The leading zero keeps text order equal to shot
    // order: "09" sorts before "10", a bare "9" would not.
    for (int n = 2; n <= 11; ++n) {
        rows.push_back(
            ui::FromUtf8((n < 10 ? "0" : "") + std::to_string(n) + " 00100 P" + std::to_string(n)));
    }
    return rows;
}

TEST_F(Store, NoFileReadsTenEmptyPlacesAndCreatesNothing) {
    // The stale caption and top holder show that lesen() overwrites both even when there is
    // nothing to read.
    Form2->dmm(12)->SetCaption(u"stale");
    unit2.topHolder = u" someone";
    Form2->lesen();
    EXPECT_EQ(rows(), std::vector<std::u16string>(10, emptyPlace()));
    EXPECT_EQ(unit2.topHolder, u"");
    EXPECT_EQ(warnings(), 0u);
    EXPECT_FALSE(fileExists());
}

TEST_F(Store, MissingKeysAreEmptyPlacesAndTheLevelPicksItsSection) {
    // Writes L10 and L11 only, and no "ober". The eight missing keys must read as empty places
    // without a warning, unlike a key that is there with an empty value.
    storeRows(u"BL", {u"03 00250 Anna", u"05 00300 Bert"});
    storeRows(u"BLS", {u"01 00100 Cleo"}, u"cleo");
    Form2->lesen();
    std::vector<std::u16string> expected(10, emptyPlace());
    expected[0] = u"03 00250 Anna";
    expected[1] = u"05 00300 Bert";
    EXPECT_EQ(rows(), expected);
    EXPECT_EQ(unit2.topHolder, u"");

    // The level text is appended to "BL" to pick the section, so "S" reads [BLS] and the empty
    // level used above reads [BL]. Nothing of the first list may remain in the rows.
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
    // Index 3 is the first 0 of "00300", which is stored as Z. Putting Q there leaves the length
    // alone, so only the check character can give the change away.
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
        // Rows count from L10, so row 4 is L13. The three rows stored above end at L12, which
        // makes this edit add the key beside an otherwise valid list.
        writeFile(ui::ini::Edit(readFile(), u"BLL", u"L13", c.value));
        // Message boxes pile up over the cases, so each case counts from here instead of expecting
        // a total of one.
        const std::size_t before = warnings();
        common.stufe = u"L";
        Form2->lesen();
        ASSERT_EQ(warnings(), before + 1);
        EXPECT_EQ(backend().MessageBoxes().back().caption, u"ACHTUNG");
        EXPECT_EQ(backend().MessageBoxes().back().text, warningText);
        EXPECT_EQ(rows(), std::vector<std::u16string>(10, emptyPlace()));
        // The reset is written at once: ten empty places, no "ober", the other level kept.
        EXPECT_EQ(storedRows(u"BLL"), std::vector<std::optional<std::u16string>>(10, emptyPlace()));
        // The list was stored with "anna" as top user, so this fails if the reset rewrites the
        // rows but leaves the old key.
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
    // The last entered goes to row 1.
    for (auto it = names.rbegin(); it != names.rend(); ++it) {
        // Going from worst to best, each row beats those already stored, so the list ends up in
        // the order of `names`. The last write is also a first place, which is what records the
        // top user checked at the end.
        enter(*it);
    }
    // Stored scrambled: no name of the table's characters appears in plain form.
    EXPECT_EQ(readFile().find("quoted"), std::string::npos);
    // Clears what schreiben() left on display, so that the comparison below sees only what lesen()
    // brought back from the file.
    for (int i = 10; i <= 19; ++i) {
        Form2->dmm(i)->SetCaption(u"");
    }
    Form2->lesen();
    EXPECT_EQ(warnings(), 0u);
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(rows()[i], names[i]);
    }
    EXPECT_EQ(unit2.topHolder, u" " + unit2.userName);
}

TEST_F(Store, OberRecordsOnlyTheLatestFirstPlace) {
    enter(u"05 00500 Anna");
    // The blank before the user name is part of the stored value, and lesen() hands it back in
    // topHolder unchanged.
    EXPECT_EQ(stored(u"BL", u"ober"), scramble(u" " + unit2.userName));
    enter(u"07 00700 Bert");
    // Bert lands in row 2 and Anna keeps row 1, yet the key goes. It tells whether the latest
    // write was a first place, not who holds row 1.
    EXPECT_FALSE(stored(u"BL", u"ober"));
    // A reset deletes it too.
    enter(u"01 00100 Cleo");
    EXPECT_TRUE(stored(u"BL", u"ober"));
    Form2->machneu();
    EXPECT_FALSE(unit2.newTopEntry);
    EXPECT_FALSE(stored(u"BL", u"ober"));
}

TEST_F(Store, AnEntryGoesIntoTheListAsItIsWhenWritten) {
    // Another player's game writes while this player types the name.
    const struct {
        const char* what;
        std::u16string other;
        // The first rows expected in the file; empty places follow. With equal keys "04 00300" the
        // stored Bert stays ahead of Anna, although "Anna" sorts first as text: the place depends
        // on the row key, and the earlier entry wins a tie.
        std::vector<std::u16string> written;
        bool ober; // this player's entry went to row 1
    } cases[] = {
        {"a better one",
         u"03 00200 Bert",
         {u"03 00200 Bert", u"04 00300 Anna", u"06 00100 Cleo"},
         false},
        {"an equal one",
         u"04 00300 Bert",
         {u"04 00300 Bert", u"04 00300 Anna", u"06 00100 Cleo"},
         false},
        {"a worse one",
         u"05 00300 Bert",
         {u"04 00300 Anna", u"05 00300 Bert", u"06 00100 Cleo"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile("");
        storeRows(u"BL", {u"06 00100 Cleo"});
        winGame(4, 300);
        openList();
        ASSERT_TRUE(Form2->Edit1->Visible());
        // At this point the file holds only Cleo with six shots, so the new result is shown in row
        // 1. The place is decided again on writing, which is why two of the cases end without
        // "ober".
        EXPECT_EQ(Form2->dmm(10)->Caption(), u"04 00300");
        std::vector<std::u16string> now = {c.other, u"06 00100 Cleo"};
        std::sort(now.begin(), now.end());
        // Storing "bert" as top user makes a leftover visible: the write must either replace the
        // key with this player's name or delete it.
        storeRows(u"BL", now, u"bert");
        type(u"Anna");
        pressKey(ui::VK_RETURN);
        ASSERT_FALSE(Form2->Visible());
        std::vector<std::optional<std::u16string>> expected(10, emptyPlace());
        std::copy(c.written.begin(), c.written.end(), expected.begin());
        EXPECT_EQ(storedRows(u"BL"), expected);
        EXPECT_EQ(stored(u"BL", u"ober"),
                  c.ober ? std::optional(scramble(u" " + unit2.userName)) : std::nullopt);
        // The rows show the list as written.
        EXPECT_EQ(Shown(rows()), expected);
    }
}

TEST_F(Store, TheResetAfterTheWarningKeepsAListMadeWholeMeanwhile) {
    for (const bool mended : {false, true}) {
        SCOPED_TRACE(mended ? "made whole while the box was up" : "still damaged");
        writeFile("");
        storeRows(u"BL", {u"01 00100 Anna"});
        const std::string whole = readFile();
        writeFile(ui::ini::Edit(whole, u"BL", u"L12", u"kaputt"));
        // The box has to stay up until the Return sent below, since the file is changed while
        // lesen() is still waiting in it.
        backend().SetAnswerMessageBoxes(false);
        const std::size_t before = warnings();
        // Scheduled before lesen(), because that call does not come back until the box is closed.
        backend().After(100, [&] {
            if (mended) {
                writeFile(whole); // another player's game reset it, or wrote an entry
            }
            backend().PressKey(ui::VK_RETURN);
        });
        Form2->lesen();
        ASSERT_EQ(warnings(), before + 1);
        std::vector<std::u16string> expected(10, emptyPlace());
        if (mended) {
            expected[0] = u"01 00100 Anna";
            // Byte equality shows that the reset looked at the file again after the box and wrote
            // nothing, not merely that it wrote equal rows.
            EXPECT_EQ(readFile(), whole) << "kept as it was";
        } else {
            EXPECT_EQ(storedRows(u"BL"), Shown(expected));
        }
        EXPECT_EQ(rows(), expected);
    }
}

TEST_F(Store, ARetryWritesTheConfirmedEntryAndRenamesNothing) {
    // Has to come before storeRows(): it opens the list file afresh, which would empty a list
    // stored earlier.
    useSharedFolder();
    storeRows(u"BL", FullList());
    winGame(1, 100);
    openList();
    type(u"Anna");
    {
        // The inner block limits how long the lock is held: the first Return meets it and fails,
        // the second one comes after the block and can write.
        StoppedGame stopped(lockFile());
        ASSERT_TRUE(stopped.Locked());
        pressKey(ui::VK_RETURN);
        ASSERT_EQ(warnings(), 1u);
        EXPECT_EQ(backend().MessageBoxes().back().text,
                  ui::FromUtf8("In " + file() + " kann nicht geschrieben werden."));
        EXPECT_TRUE(Form2->Visible()) << "the result stays for another try";
    }
    pressKey(ui::VK_RETURN);
    EXPECT_FALSE(Form2->Visible());
    std::vector<std::optional<std::u16string>> expected = {u"01 00100 Anna"};
    for (const std::u16string& row : FullList()) {
        expected.push_back(row);
    }
    // Anna and the ten old rows make eleven, one more than the list holds, so "11 00100 P11" drops
    // out. Comparing the whole list also shows that the retry entered Anna once.
    expected.pop_back();
    EXPECT_EQ(storedRows(u"BL"), expected);
}

TEST_F(Store, AnEntryOutlivesAGameThatHoldsTheLock) {
    for (const bool stillStoppedAtClose : {false, true}) {
        SCOPED_TRACE(stillStoppedAtClose ? "written with the next entry" : "written at close");
        useSharedFolder();
        storeRows(u"BL", FullList());
        winGame(1, 100);
        openList();
        type(u"Anna");
        StoppedGame stopped(lockFile());
        ASSERT_TRUE(stopped.Locked());
        pressKey(ui::VK_RETURN);
        ASSERT_TRUE(Form2->Visible());
        // Decides which path saves the entry. Released here, the lock is free when Escape closes
        // the window and the entry is written then; otherwise closing fails to write too and the
        // entry waits in unit2.pending.
        if (!stillStoppedAtClose) {
            stopped.Release();
        }
        pressKey(ui::VK_ESCAPE);
        EXPECT_FALSE(Form2->Visible());
        stopped.Release();
        std::optional<std::u16string> first = storedRows(u"BL")[0];
        if (stillStoppedAtClose) {
            EXPECT_EQ(first, u"02 00100 P2") << "not yet";
            Form1->okClick(nullptr);
            winGame(1, 50);
            openList();
            type(u"Bert");
            pressKey(ui::VK_RETURN);
            EXPECT_EQ(storedRows(u"BL")[0], u"01 00050 Bert");
            // Bert's "01 00050" beats Anna's "01 00100", so the waiting entry is expected in row 2
            // after the same write that put Bert first.
            first = storedRows(u"BL")[1];
        }
        EXPECT_EQ(first, u"01 00100 Anna");
        // An entry left here after being written could go into the list a second time with a later
        // write.
        EXPECT_TRUE(unit2.pending.empty());
        Form1->okClick(nullptr);
    }
}

TEST_F(Store, AFileTooLargeToReadIsDamageAndTheResetMakesTheListWritable) {
    common.stufe = u"L";
    // 17 MiB in a single value. The reset cannot keep this text and edit it, so the file is
    // expected to shrink to the fresh list, under 1024 bytes.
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
    // Fills up a comment line to 8 bytes below 1 MiB; the line break leaves 7. Only L10 and L11
    // exist, so a reset would have to add eight more rows, which cannot fit.
    text.resize((1u << 20) - 8, 'z');
    writeFile(text + "\n");
    openList();
    const auto& boxes = backend().MessageBoxes();
    // Order matters: first the warning about the damage, then the failed write of the reset. The
    // rows are shown empty although the file still holds the old text.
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
