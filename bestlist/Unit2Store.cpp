// The best lists in the file all users share: reading and verifying a level's list into the
// row labels, writing it back, and resetting it.

#include "bestlist/Unit2.h"
#include "common/Common.h"
#include "platform/Shell.h"
#include "platform/TApplication.h"
#include "platform/TIniFile.h"
#include "platform/Utf.h"

#include <string>

namespace {
std::u16string section() {
    return u"BL" + common.stufe;
}

// "L10" to "L19".
std::u16string rowKey(int i) {
    return u"L" + ui::FromUtf8(std::to_string(i));
}

constexpr char16_t warningCaption[] = u"ACHTUNG";
constexpr char16_t warningText[] = u"Fehlerhafte oder mnapulierte Daten gefunden.\r\r\n"
                                   u"Die Bestenlliste wird zur\u00FCckgesetzt";
} // namespace

std::u16string getUserName() {
    return ui::LogonName();
}

ui::TLabel* TForm2::dmm(int i) {
    return dynamic_cast<ui::TLabel*>(FindComponent("label" + std::to_string(i)));
}

void TForm2::lesen() {
    bool bad = false;
    {
        const ui::TIniFile iniFile(ui::ToUtf8(common.bestListPath));
        // A file too large to read is damage like a row that fails its check.
        bad = iniFile.TooLarge();
        unit2.topHolder = scramble(iniFile.ReadString(section(), u"ober", u""));
        for (int i = 10; i <= 19 && !bad; ++i) {
            unit2.currentRow = dmm(i);
            const auto row =
                decodeRow(iniFile.ReadString(section(), rowKey(i), storedDefaultEntry));
            if (row) {
                unit2.currentRow->SetCaption(*row);
            } else {
                bad = true;
            }
        }
    }
    if (!bad) {
        return;
    }
    ui::MessageBox(this, warningText, warningCaption);
    try {
        machneu();
    } catch (const ui::EIniFileException& e) {
        // Reported like any failed write, but the list still opens, on the fresh rows in
        // memory: an escaping error would leave the main window's buttons disabled.
        ui::Application.ShowException(e);
    }
}

void TForm2::schreiben() {
    ui::TIniFile iniFile(ui::ToUtf8(common.bestListPath));
    // The list is one write: two players ending a game at once, or a writer killed midway,
    // never leave a list of mixed rows.
    iniFile.BeginUpdate();
    if (unit2.newTopEntry) {
        iniFile.WriteString(section(), u"ober", scramble(u" " + unit2.userName));
    } else {
        iniFile.DeleteKey(section(), u"ober");
    }
    for (int i = 10; i <= 19; ++i) {
        unit2.currentRow = dmm(i);
        iniFile.WriteString(section(), rowKey(i), encodeRow(unit2.currentRow->Caption()));
    }
    iniFile.EndUpdate();
}

void TForm2::machneu() {
    unit2.newTopEntry = false;
    const std::u16string defaultRow = scramble(storedDefaultRow);
    for (int i = 10; i <= 19; ++i) {
        dmm(i)->SetCaption(defaultRow);
    }
    // A file too large to read cannot take the new rows; it goes, with the other levels'
    // lists that could not be read either.
    ui::TIniFile(ui::ToUtf8(common.bestListPath)).DiscardTooLarge();
    schreiben();
}
