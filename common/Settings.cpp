#include "common/Settings.h"

#include "common/Common.h"
#include "platform/base/Utf.h"
#include "platform/shell/TIniFile.h"

const Level& lies() {
    {
        const ui::TIniFile iniFile(ui::ToUtf8(common.settingsPath));
        common.stufe = iniFile.ReadString(u"schw", u"stufe", u"");
    }
    const Level& level = levelOf(common.stufe);
    common.stufe = level.stufe;
    common.showTime = level.showTime;
    return level;
}

void schreib() {
    ui::TIniFile iniFile(ui::ToUtf8(common.settingsPath));
    // Normal is written as an empty value; the key stays in the file.
    iniFile.WriteString(u"schw", u"stufe", common.stufe);
}
