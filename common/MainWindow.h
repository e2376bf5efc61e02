#pragma once
// What the best-list window and the difficulty dialog ask of the main window. The main window
// implements it; start-up hands it to them when it creates them.

#include "common/Levels.h"
#include "platform/base/Types.h"

#include <string>

class MainWindow {
public:
    // The click sound; 1 plays it without waiting, 0 waits for its end.
    virtual void mini(int w) = 0;
    // Enables or disables the main window's buttons.
    virtual void makeen(bool b) = 0;
    // Closes a finished game, ready for the next.
    virtual void okClick(ui::TObject* Sender) = 0;
    // Names a newly chosen level in the side strip and shows it with the large Grum.
    virtual void showLevel(const Level& level) = 0;
    // The side strip's level word and best time ("" before the first hit).
    virtual std::u16string levelCaption() const = 0;
    virtual std::u16string bestTimeCaption() const = 0;
    // The window's place on the screen, to centre the others over it.
    virtual ui::TRect windowRect() const = 0;
    // Shows the player's history until its window is closed.
    virtual void showHistory() = 0;

protected:
    ~MainWindow() = default;
};
