// list_files COMMAND...: the game's own code on its own files, as a player's game leaves
// them, built for Linux and for Windows alike, so that each system's files can be written by
// one and read by the other. It runs the three windows on the headless backend in the
// user's real folders. Commands, run in order:
//   paths                      the settings file and the best-list file, one a line
//   level N|L|S                the level confirmed in the difficulty dialog
//   enter N|L|S SHOTS MS NAME  a won game of that level, its result entered under NAME
//   rows N|L|S                 the ten rows of that level's list as the window reads them
// Output is UTF-8. Exits 2 on a command it does not know, 1 when a step fails.

#include "EmbeddedResources.h"
#include "bestlist/Unit2.h"
#include "common/Common.h"
#include "common/Settings.h"
#include "controls/PictBtn.h"
#include "dialogs/Unit4.h"
#include "game/Unit1.h"
#include "game/Windows.h"
#include "platform/base/Utf.h"
#include "platform/forms/TApplication.h"
#include "platform/headless/HeadlessBackend.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
// clang-format off
#include <windows.h>
#include <shellapi.h>
// clang-format on
#endif

namespace {

// The level's letter as the store keeps it; "N" stands for normal, whose letter is empty.
bool LevelLetter(std::string_view arg, std::u16string& stufe) {
    if (arg == "N") {
        stufe.clear();
    } else if (arg == "L" || arg == "S") {
        stufe = ui::FromUtf8(std::string(arg));
    } else {
        return false;
    }
    return true;
}

void Settle() {
    ui::Application.ProcessMessages();
    ui::Application.ProcessMessages();
}

void Click(ui::HeadlessBackend& backend, ui::TControl& c) {
    backend.Click(c.ClientToScreen({c.Width() / 2, c.Height() / 2}), ui::TMouseButton::mbLeft);
    Settle();
}

// The main window as a won game leaves it, then the player on the list: the name typed and
// confirmed with Enter, which writes the list.
bool Enter(ui::HeadlessBackend& backend, int shots, int ms, const std::string& name) {
    unit1.lastCartridge = std::int8_t(cartridgeCount - 1 - shots);
    unit1.lastGrum = -1;
    unit1.gameOver = true;
    unit1.bestTime = std::uint32_t(ms);
    unit1.resultWaiting = true;
    Form1->Label3->SetCaption(ui::FromUtf8(std::to_string(ms)) + u" ms");
    Form1->huf->Show();
    Form1->liststelle();
    Click(backend, *Form1->liste);
    if (!Form2->Visible() || !Form2->Edit1->Visible()) {
        std::fprintf(stderr, "list_files: the result found no place\n");
        return false;
    }
    backend.TypeText(ui::FromUtf8(name));
    Settle();
    backend.PressKey(13);
    Settle();
    if (Form2->Visible()) {
        std::fprintf(stderr, "list_files: the list did not take the name\n");
        return false;
    }
    return true;
}

void PrintRows() {
    Form2->lesen();
    for (int i = 10; i <= 19; ++i) {
        std::printf("%s\n", ui::ToUtf8(Form2->dmm(i)->Caption()).c_str());
    }
}

// The arguments in UTF-8: Windows hands main them in the code page, which has no room for
// most names.
std::vector<std::string> Arguments(int argc, char** argv) {
    std::vector<std::string> args;
#ifdef _WIN32
    (void)argc;
    (void)argv;
    int count = 0;
    if (wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count)) {
        for (int i = 0; i < count; ++i) {
            const std::wstring_view arg = wide[i];
            args.push_back(ui::ToUtf8(std::u16string(arg.begin(), arg.end())));
        }
        ::LocalFree(wide);
    }
#else
    args.assign(argv, argv + argc);
#endif
    return args;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args = Arguments(argc, argv);
    ui::SetResourceTable(EmbeddedResources());
    auto session = std::make_unique<ui::HeadlessSession>();
    ui::HeadlessBackend& backend = session->Backend();
    resetProgramState();
    Form1 = &ui::Application.CreateForm<TForm1>();
    Form2 = &ui::Application.CreateForm<TForm2>(*Form1);
    Form4 = &ui::Application.CreateForm<TForm4>(*Form1);
    Form1->Show();
    for (int i = 0; i < 5000 && Form1->AlphaBlendValue() != 255; ++i) {
        ui::Application.ProcessMessages();
    }
    const std::size_t n = args.size();
    for (std::size_t i = 1; i < n; ++i) {
        const std::string_view command = args[i];
        std::u16string stufe;
        if (command == "paths") {
            std::printf("%s\n%s\n", ui::ToUtf8(common.settingsPath).c_str(),
                        ui::ToUtf8(common.bestListPath).c_str());
        } else if (command == "level" && i + 1 < n && LevelLetter(args[i + 1], stufe)) {
            common.stufe = stufe;
            schreib();
            i += 1;
        } else if (command == "enter" && i + 4 < n && LevelLetter(args[i + 1], stufe)) {
            common.stufe = stufe;
            if (!Enter(backend, std::stoi(args[i + 2]), std::stoi(args[i + 3]), args[i + 4])) {
                return 1;
            }
            i += 4;
        } else if (command == "rows" && i + 1 < n && LevelLetter(args[i + 1], stufe)) {
            common.stufe = stufe;
            PrintRows();
            i += 1;
        } else {
            std::fprintf(stderr, "list_files: unknown command '%s'\n", args[i].c_str());
            return 2;
        }
    }
    std::fflush(stdout);
    return 0;
}
