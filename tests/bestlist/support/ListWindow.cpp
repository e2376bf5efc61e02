/*
 * Runs the best-list window on a headless session inside a temporary folder tree, and lets tests
 * stage wins, send input and inspect the stored file. The constructor redirects the environment
 * and the shared path into that tree; the destructor ends the session before it restores the
 * environment and deletes the folder. The file helpers read and rewrite the whole list file
 * without taking the game's lock, so a test can play another game that writes in between. Input
 * helpers process messages before they return. A result usually goes through winGame(),
 * openList(), typing and Return, while enter() writes a row without the window.
 */
#include "ListWindow.h"

#include "EmbeddedResources.h"
#include "SharedAsInstalled.h"
#include "TestEnv.h"
#include "common/Common.h"
#include "controls/PictBtn.h"
#include "dialogs/Unit4.h"
#include "game/Windows.h"
#include "platform/base/Utf.h"
#include "platform/files/IniText.h"
#include "platform/forms/TApplication.h"
#include "platform/shell/SharedFolder.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {
std::string upper(std::string s) {
    for (char& c : s) {
        // The cast is needed because std::toupper is undefined for negative values, which a plain
        // char above 0x7F can be.
        c = char(std::toupper(static_cast<unsigned char>(c)));
    }
    return s;
}
} // namespace

ListWindow::ListWindow() {
    root_ = MakeTempDir("skv-list");
    for (const char* sub : {"/home", "/run", "/shared"}) {
        std::filesystem::create_directories(root_ + sub);
    }
    // A runtime directory has to be accessible to its owner alone, whatever the umask gave it on
    // creation.
    std::filesystem::permissions(root_ + "/run", std::filesystem::perms::owner_all);
    profile_.emplace(root_ + "/home");
    const std::pair<const char*, std::string> env[] = {
        {"HOME", root_ + "/home"},
        {"XDG_RUNTIME_DIR", root_ + "/run"},
        {"XDG_CONFIG_HOME", root_ + "/home/.config"},
        {"XDG_DATA_HOME", root_ + "/home/.local/share"},
    };
    for (const auto& [name, value] : env) {
        savedEnv_.emplace_back(name, GetEnv(name));
        SetEnv(name, value);
    }

    ui::SetResourceTable(EmbeddedResources());
    session_ = std::make_unique<ui::HeadlessSession>();
    // unit1, unit2 and common are globals that outlive a fixture, so without this one test's
    // results would leak into the next.
    resetProgramState();
    Form1 = &ui::Application.CreateForm<TForm1>();
    // The shared folder of this test, never the machine's.
    common.commonDocsDir = ui::FromUtf8(root_ + "/shared/");
    Form2 = &ui::Application.CreateForm<TForm2>(*Form1);
    Form4 = &ui::Application.CreateForm<TForm4>(*Form1);
    Form1->Show();
    // Waits until the main window has faded in fully. The limit of 5000 passes keeps a fade that
    // never ends from hanging the test.
    for (int i = 0; i < 5000 && Form1->AlphaBlendValue() != 255; ++i) {
        ui::Application.ProcessMessages();
    }
}

ListWindow::~ListWindow() {
    ui::UseSharedFolder(std::nullopt);
    session_.reset();
    Form1 = nullptr;
    Form2 = nullptr;
    Form4 = nullptr;
    profile_.reset();
    for (auto it = savedEnv_.rbegin(); it != savedEnv_.rend(); ++it) {
        SetEnv(it->first.c_str(), it->second);
    }
    // With an error code remove_all reports failure instead of throwing, which would end the
    // program if it left a destructor.
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void ListWindow::runFor(std::uint32_t ms) {
    const std::uint32_t until = backend().Now() + ms;
    // The signed difference stays right when the 32-bit clock wraps: from 0xFFFFFFF0, 32 ms end at
    // 0x10, and the difference starts at -32. A plain comparison would stop at once.
    while (std::int32_t(backend().Now() - until) < 0) {
        ui::Application.ProcessMessages();
    }
}

void ListWindow::writeFile(const std::string& text) const {
    // Binary mode keeps line breaks and stray bytes as given. The temporary stream closes at the
    // end of the statement, so the file is complete on return.
    std::ofstream(file(), std::ios::binary) << text;
}

std::string ListWindow::readFile() const {
    std::ifstream in(file(), std::ios::binary);
    // A missing file gives an empty string, so storeRows() can start a list from nothing.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool ListWindow::fileExists() const {
    return std::filesystem::exists(file());
}

std::optional<std::u16string> ListWindow::stored(const std::u16string& section,
                                                 const std::u16string& key) const {
    return ui::ini::Lookup(readFile(), section, key);
}

void ListWindow::storeRows(const std::u16string& section, const std::vector<std::u16string>& rows,
                           const std::optional<std::u16string>& topUser) const {
    // Edits the existing text, so other sections stay, and so do rows past the end of `rows` and
    // "ober" without a topUser. Tests that need a clean list call writeFile("") first.
    std::string text = readFile();
    if (topUser) {
        text = ui::ini::Edit(text, section, u"ober", scramble(u" " + *topUser));
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::u16string key = u"L" + ui::FromUtf8(std::to_string(10 + i));
        text = ui::ini::Edit(text, section, key, encodeRow(rows[i]));
    }
    writeFile(text);
}

std::vector<std::optional<std::u16string>>
ListWindow::storedRows(const std::u16string& section) const {
    std::vector<std::optional<std::u16string>> out;
    for (int i = 10; i <= 19; ++i) {
        const auto value = stored(section, u"L" + ui::FromUtf8(std::to_string(i)));
        // A missing key and a value that fails its check both come out as nullopt; stored() tells
        // them apart.
        out.push_back(value ? decodeRow(*value) : std::nullopt);
    }
    return out;
}

std::vector<std::u16string> ListWindow::rows() const {
    std::vector<std::u16string> out;
    for (int i = 10; i <= 19; ++i) {
        out.push_back(Form2->dmm(i)->Caption());
    }
    return out;
}

void ListWindow::clickAt(ui::TControl& c, ui::TPoint p, ui::TMouseButton button) {
    backend().Click(c.ClientToScreen(p), button);
    ui::Application.ProcessMessages();
    ui::Application.ProcessMessages();
}

void ListWindow::click(ui::TControl& c, ui::TMouseButton button) {
    clickAt(c, {c.Width() / 2, c.Height() / 2}, button);
}

void ListWindow::pressKey(std::uint16_t vk) {
    backend().PressKey(vk);
    ui::Application.ProcessMessages();
    ui::Application.ProcessMessages();
}

void ListWindow::type(const std::u16string& text) {
    backend().TypeText(text);
    ui::Application.ProcessMessages();
    ui::Application.ProcessMessages();
}

void ListWindow::winGame(int shots, int bestMs) {
    // Sets up a finished game by hand instead of playing one. Shots and time become the row key:
    // winGame(4, 300) is listed as "04 00300".
    unit1.lastCartridge = std::int8_t(cartridgeCount - 1 - shots);
    unit1.lastGrum = -1;
    unit1.gameOver = true;
    unit1.bestTime = std::uint32_t(bestMs);
    unit1.resultWaiting = true;
    Form1->Label3->SetCaption(ui::FromUtf8(std::to_string(bestMs)) + u" ms");
    Form1->huf->Show();
    Form1->liststelle();
}

void ListWindow::openList() {
    click(*Form1->liste);
}

void ListWindow::enter(const std::u16string& row) {
    // The entry carries its level, so schreiben() files it under the level set in common.stufe at
    // this moment.
    unit2.confirmed = Unit2Entry{common.stufe, row};
    Form2->schreiben();
}

void ListWindow::useSharedFolder() {
    // Creates the list file, its journal and the lock file before the folder is opened. The
    // explicit chmod gives group access that the umask could have withheld.
    for (const std::string& f : {file(), file() + ".journal", lockFile()}) {
#ifdef _WIN32
        ASSERT_TRUE(MakeAsInstalled(f)) << f;
#else
        std::ofstream{f};
        ::chmod(f.c_str(), 0660);
#endif
    }
    const std::string names[] = {"VQ3751.grm"};
    // The test's user stands in for root, or for the administrators.
#ifdef _WIN32
    const std::string user = TestUserSid();
    const ui::FileOwner owner = user.c_str();
#else
    const uid_t owner = ::getuid();
#endif
    // Spelt as the game's path to the list (file()): a list is found by its path.
    ui::UseSharedFolder(ui::SharedFolder::Open(root_ + "/shared/", names, owner));
    // A failed ASSERT leaves only this method; the calling test goes on.
    ASSERT_NE(ui::CurrentSharedFolder(), nullptr);
}

std::vector<std::string> ListWindow::soundsSince(std::size_t mark) const {
    std::vector<std::string> out;
    const auto& sounds = backend().Sounds();
    for (std::size_t i = mark; i < sounds.size(); ++i) {
        // Upper-casing makes the comparison independent of how a sound's name is spelt in the
        // call; "!" marks one played synchronously.
        out.push_back(upper(sounds[i].name) + (sounds[i].sync ? "!" : ""));
    }
    return out;
}
