#pragma once
// The three windows as start-up creates them, on a fresh headless backend, with every file
// the game keeps in a folder of the test's own, and a player who reaches the best list the
// way the game does: through the main window's list button, by mouse and keyboard.

#include "WindowsProfile.h"
#include "bestlist/Unit2.h"
#include "game/Unit1.h"
#include "platform/headless/HeadlessBackend.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ListWindow : public ::testing::Test {
protected:
    ListWindow();
    ~ListWindow() override;

    ui::HeadlessBackend& backend() { return session_->Backend(); }
    void runFor(std::uint32_t ms);

    // The shared best-list file.
    std::string file() const { return root_ + "/shared/VQ3751.grm"; }
    void writeFile(const std::string& text) const;
    std::string readFile() const;
    bool fileExists() const;
    // A key of the file as the INI reader sees it.
    std::optional<std::u16string> stored(const std::u16string& section,
                                         const std::u16string& key) const;
    // A section as the program writes it: rows 1 to n, the rest missing.
    void storeRows(const std::u16string& section, const std::vector<std::u16string>& rows,
                   const std::optional<std::u16string>& topUser = std::nullopt) const;
    // The row texts stored in a section, nullopt for a missing or damaged key.
    std::vector<std::optional<std::u16string>> storedRows(const std::u16string& section) const;

    // The captions of the ten row labels.
    std::vector<std::u16string> rows() const;
    static std::u16string emptyPlace() { return scramble(storedDefaultRow); }

    // A left (or other) click at the middle of a control, or at a point of its own.
    void click(ui::TControl& c, ui::TMouseButton button = ui::TMouseButton::mbLeft);
    void clickAt(ui::TControl& c, ui::TPoint p, ui::TMouseButton button = ui::TMouseButton::mbLeft);
    void pressKey(std::uint16_t vk);
    void type(const std::u16string& text);

    // The main window as a won game leaves it: the star with the list button on it.
    void winGame(int shots, int bestMs);
    // The main window's list button.
    void openList();
    // Writes an entry the player confirmed for the current level, as the list's OK does.
    void enter(const std::u16string& row);

    // The shared folder as installed, opened as at start: the list written through its
    // journal, under its lock.
    void useSharedFolder();
    std::string lockFile() const { return file() + ".lock"; }

    std::vector<std::string> soundsSince(std::size_t mark) const;
    std::size_t soundMark() const { return backend().Sounds().size(); }
    std::size_t warnings() const { return backend().MessageBoxes().size(); }

private:
    ui::HeadlessBackend& backend() const { return session_->Backend(); }
    std::string root_;
    std::optional<WindowsProfile> profile_;
    std::vector<std::pair<std::string, std::optional<std::string>>> savedEnv_;
    std::unique_ptr<ui::HeadlessSession> session_;
};
