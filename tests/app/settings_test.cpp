// The settings store: the level read at start-up into the program (dialog boxes, main window
// label, visible time) and written back on confirmation, in the user's documents folder.

#include "EmbeddedResources.h"
#include "bestlist/Unit2.h"
#include "common/Common.h"
#include "common/Settings.h"
#include "controls/Check.h"
#include "dialogs/Unit4.h"
#include "game/Unit1.h"
#include "game/Windows.h"
#include "platform/base/Utf.h"
#include "platform/forms/TApplication.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/shell/TIniFile.h"
#include "support/PrivateHome.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <optional>
#include <string>

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The three windows as start-up creates them, on a fresh headless backend.
class Settings : public ::testing::Test {
protected:
    Settings() {
        ui::SetResourceTable(EmbeddedResources());
        session = std::make_unique<ui::HeadlessSession>();
        resetProgramState();
        createWindows();
    }
    ~Settings() override {
        session.reset();
        forgetWindows();
    }
    std::string File() const { return home.Home() + "VQ2640.grm"; }

    PrivateHome home;
    std::unique_ptr<ui::HeadlessSession> session;
};

TEST_F(Settings, PathLiesInTheDocumentsFolder) {
    EXPECT_EQ(ui::ToUtf8(common.settingsPath), File());
}

TEST_F(Settings, LiesPutsTheProgramIntoTheStoredLevel) {
    const struct {
        const char* name;
        std::optional<std::string> file; // nullopt: no file
        std::u16string stufe;
        int showTime;
        std::u16string label;
        int checked; // 1..3
    } cases[] = {
        {"no file", std::nullopt, u"", 953, u"normal", 1},
        {"leicht", "[schw]\nstufe=L\n", u"L", 1305, u"leicht", 2},
        {"schwer", "[schw]\nstufe=S\n", u"S", 831, u"schwer", 3},
        {"empty value", "[schw]\nstufe=\n", u"", 953, u"normal", 1},
        {"lower-case s", "[schw]\nstufe=s\n", u"", 953, u"normal", 1},
        {"lower-case l", "[schw]\nstufe=l\n", u"", 953, u"normal", 1},
        {"unknown letter", "[schw]\nstufe=X\n", u"", 953, u"normal", 1},
        {"other section", "[weich]\nstufe=S\n", u"", 953, u"normal", 1},
        {"case of section and key", "[SCHW]\nSTUFE=S\n", u"S", 831, u"schwer", 3},
    };
    // Starts each case from another level, so that every field has to change.
    const struct {
        std::u16string stufe;
        int showTime;
        std::u16string label;
        TCheck* check;
    } before[] = {
        {u"S", 831, u"schwer", Form4->Check3},
        {u"", 953, u"normal", Form4->Check1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(File());
        if (c.file) {
            std::ofstream(File(), std::ios::binary) << *c.file;
        }
        const auto& b = before[c.checked == 1 ? 0 : 1];
        common.stufe = b.stufe;
        common.showTime = b.showTime;
        Form1->Label5->SetCaption(b.label);
        b.check->SetChecked(true);

        Form1->FormShow(Form1);

        EXPECT_EQ(common.stufe, c.stufe);
        EXPECT_EQ(common.showTime, c.showTime);
        EXPECT_EQ(Form1->Label5->Caption(), c.label);
        EXPECT_EQ(Form4->Check1->Checked(), c.checked == 1);
        EXPECT_EQ(Form4->Check2->Checked(), c.checked == 2);
        EXPECT_EQ(Form4->Check3->Checked(), c.checked == 3);
        // Reading never writes: a missing file stays missing, a wrong value stays.
        EXPECT_EQ(std::filesystem::exists(File()), c.file.has_value());
        if (c.file) {
            EXPECT_EQ(ReadText(File()), *c.file);
        }
    }
}

TEST_F(Settings, SchreibStoresTheLevelAndKeepsTheKeyForNormal) {
    for (const std::u16string level : {u"S", u"", u"L"}) {
        SCOPED_TRACE(ui::ToUtf8(level));
        common.stufe = level;
        schreib();
        const ui::TIniFile ini(File());
        // A deleted key would read as the default.
        EXPECT_EQ(ini.ReadString(u"schw", u"stufe", u"missing"), level);
    }
    // What was written is what the next start reads.
    common.stufe = u"";
    lies();
    EXPECT_EQ(common.stufe, u"L");
    EXPECT_EQ(common.showTime, 1305);
}

TEST_F(Settings, AFailedWriteRaisesTheIniError) {
    common.settingsPath = ui::FromUtf8(home.Home() + "missing/folder/VQ2640.grm");
    common.stufe = u"S";
    EXPECT_THROW(schreib(), ui::EIniFileException);
    EXPECT_EQ(common.stufe, u"S");
}

} // namespace
