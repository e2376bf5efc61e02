// The best lists in the file all users share: reading and verifying a level's list into the
// row labels, placing confirmed entries into the lists as they are at the moment of writing,
// and resetting.

#include "bestlist/Unit2.h"
#include "common/Common.h"
#include "platform/base/Utf.h"
#include "platform/forms/TApplication.h"
#include "platform/shell/Shell.h"
#include "platform/shell/TIniFile.h"

#include <algorithm>
#include <string>

namespace {
std::u16string section(const std::u16string& stufe) {
    return u"BL" + stufe;
}

// "L10" to "L19".
std::u16string rowKey(int i) {
    return u"L" + ui::FromUtf8(std::to_string(i));
}

// The rows of a level's section; nullopt when one fails its check.
std::optional<Unit2Rows> readRows(const ui::TIniFile& iniFile, const std::u16string& stufe) {
    Unit2Rows rows;
    for (int i = 10; i <= 19; ++i) {
        const auto row =
            decodeRow(iniFile.ReadString(section(stufe), rowKey(i), storedDefaultEntry));
        if (!row) {
            return std::nullopt;
        }
        rows[std::size_t(i - 10)] = *row;
    }
    return rows;
}

Unit2Rows emptyRows() {
    Unit2Rows rows;
    rows.fill(scramble(storedDefaultRow));
    return rows;
}

void writeRows(ui::TIniFile& iniFile, const std::u16string& stufe, const Unit2Rows& rows) {
    for (int i = 10; i <= 19; ++i) {
        iniFile.WriteString(section(stufe), rowKey(i), encodeRow(rows[std::size_t(i - 10)]));
    }
}

constexpr char16_t warningCaption[] = u"ACHTUNG";
constexpr char16_t warningText[] = u"Fehlerhafte oder mnapulierte Daten gefunden.\r\r\n"
                                   u"Die Bestenlliste wird zur\u00FCckgesetzt";
} // namespace

std::u16string getUserName() {
    return ui::LogonName();
}

int rankPlace(const Unit2Rows& rows, const std::u16string& key) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].substr(0, 8) > key) {
            return int(i);
        }
    }
    return -1;
}

ui::TLabel* TForm2::dmm(int i) {
    return dynamic_cast<ui::TLabel*>(FindComponent("label" + std::to_string(i)));
}

void TForm2::showRows(const Unit2Rows& rows) {
    for (int i = 10; i <= 19; ++i) {
        unit2.currentRow = dmm(i);
        unit2.currentRow->SetCaption(rows[std::size_t(i - 10)]);
    }
}

void TForm2::lesen() {
    std::optional<Unit2Rows> rows;
    {
        const ui::TIniFile iniFile(ui::ToUtf8(common.bestListPath));
        unit2.topHolder = scramble(iniFile.ReadString(section(common.stufe), u"ober", u""));
        // A file too large to read is damage like a row that fails its check.
        if (!iniFile.TooLarge()) {
            rows = readRows(iniFile, common.stufe);
        }
    }
    if (rows) {
        showRows(*rows);
        return;
    }
    // No lock is held while the box is up: the other players' games write on meanwhile.
    ui::MessageBox(this, warningText, warningCaption);
    try {
        machneu(true);
    } catch (const ui::EIniFileException& e) {
        // Reported like any failed write, but the list still opens, on the fresh rows in
        // memory: an escaping error would leave the main window's buttons disabled.
        ui::Application.ShowException(e);
    }
}

void TForm2::schreiben() {
    std::vector<Unit2Entry> entries = unit2.pending;
    if (unit2.confirmed) {
        entries.push_back(*unit2.confirmed);
    }
    if (entries.empty()) {
        return;
    }
    ui::TIniFile iniFile(ui::ToUtf8(common.bestListPath));
    // The lists as they are now, not as this window read them: an entry another player
    // wrote meanwhile keeps its place. A list damaged meanwhile starts afresh, as its
    // reset would.
    iniFile.BeginUpdate();
    std::optional<Unit2Rows> shown;
    int shownPlace = -1;
    std::vector<std::u16string> done;
    for (const Unit2Entry& first : entries) {
        if (std::find(done.begin(), done.end(), first.stufe) != done.end()) {
            continue;
        }
        done.push_back(first.stufe);
        Unit2Rows rows = readRows(iniFile, first.stufe).value_or(emptyRows());
        int place = -1;
        std::optional<bool> newTop;
        for (const Unit2Entry& e : entries) {
            if (e.stufe != first.stufe) {
                continue;
            }
            place = rankPlace(rows, e.row.substr(0, 8));
            if (place < 0) {
                continue;
            }
            std::move_backward(rows.begin() + place, rows.end() - 1, rows.end());
            rows[std::size_t(place)] = e.row;
            newTop = place == 0;
        }
        if (first.stufe == common.stufe) {
            shown = rows;
            shownPlace = place;
            unit2.newTopEntry = newTop.value_or(false);
        }
        if (!newTop) {
            continue; // no entry went in: the list stays as it is
        }
        if (*newTop) {
            iniFile.WriteString(section(first.stufe), u"ober", scramble(u" " + unit2.userName));
        } else {
            iniFile.DeleteKey(section(first.stufe), u"ober");
        }
        writeRows(iniFile, first.stufe, rows);
    }
    iniFile.EndUpdate();
    unit2.pending.clear();
    unit2.confirmed.reset();
    if (shown) {
        showRows(*shown);
        if (shownPlace >= 0) {
            unit2.currentRow = dmm(10 + shownPlace);
        }
    }
}

void TForm2::writePending() {
    if (unit2.pending.empty()) {
        return;
    }
    try {
        schreiben();
    } catch (const ui::EIniFileException&) {
        // Kept for the next write.
    }
}

void TForm2::machneu(bool onlyIfDamaged) {
    unit2.newTopEntry = false;
    showRows(emptyRows());
    ui::TIniFile iniFile(ui::ToUtf8(common.bestListPath));
    iniFile.BeginUpdate();
    if (onlyIfDamaged && !iniFile.TooLarge()) {
        if (const std::optional<Unit2Rows> rows = readRows(iniFile, common.stufe)) {
            // Made whole again while the warning was up (another player's reset): kept.
            unit2.topHolder = scramble(iniFile.ReadString(section(common.stufe), u"ober", u""));
            showRows(*rows);
            return;
        }
    }
    // A file too large to read cannot take the new rows; it goes, with the other levels'
    // lists that could not be read either.
    iniFile.DiscardTooLarge();
    iniFile.DeleteKey(section(common.stufe), u"ober");
    writeRows(iniFile, common.stufe, emptyRows());
    iniFile.EndUpdate();
}
