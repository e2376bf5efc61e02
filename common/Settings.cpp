// The best-list window's unit: the settings store and the globals the windows share.

#include "Unit2.h"

#include "Check.h"
#include "TIniFile.h"
#include "Unit1.h"
#include "Unit4.h"
#include "Utf.h"

std::u16string stufe;
int showTime = 950;
std::u16string settingsPath;
std::u16string resultText;

TForm2* Form2 = nullptr;

void TForm2::lies() {
    {
        const ui::TIniFile iniFile(ui::ToUtf8(settingsPath));
        stufe = iniFile.ReadString(u"schw", u"stufe", u"");
    }
    // Case matters: "l" and "s" are not levels and read as normal.
    if (stufe == u"L") {
        Form4->Check2->SetChecked(true);
        Form1->Label5->SetCaption(u"leicht");
        showTime = 1305;
    } else if (stufe != u"S") {
        Form4->Check1->SetChecked(true);
        stufe.clear();
        Form1->Label5->SetCaption(u"normal");
        showTime = 953;
    } else {
        Form4->Check3->SetChecked(true);
        Form1->Label5->SetCaption(u"schwer");
        showTime = 831;
    }
}

void TForm2::schreib() {
    ui::TIniFile iniFile(ui::ToUtf8(settingsPath));
    // Normal is written as an empty value; the key stays in the file.
    iniFile.WriteString(u"schw", u"stufe", stufe);
}
