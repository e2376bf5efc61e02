#pragma once
// The best-list window and the settings store. The settings store (the difficulty level,
// read at start-up and written when the difficulty dialog is confirmed) lives here because
// the window owns the files the game keeps.

#include "TForm.h"

#include <string>

// The difficulty letter: empty = normal, "L" = leicht, "S" = schwer.
extern std::u16string stufe;
// Base time in ms a popped-up figure stays visible; follows from stufe.
extern int showTime;
// Full path of the settings file.
extern std::u16string settingsPath;
// Hand-over from the main window: "#" to view the list, else "SS TTTTT" (shots, best time).
extern std::u16string resultText;

class TForm2 : public ui::TForm {
public:
    explicit TForm2(ui::TComponent* owner);

    void FormCreate(ui::TObject* Sender);
    // Reads the level from the settings file and puts the program into it.
    void lies();
    // Writes stufe to the settings file.
    void schreib();
    // Reads the current level's best list.
    void lesen();
};

extern TForm2* Form2;
