#pragma once
// The settings store: the difficulty level in a file of the user's documents folder, read at
// start-up and written when the difficulty dialog is confirmed.

#include "common/Levels.h"

// Reads the level from the settings file and puts the program into it (stufe, showTime);
// the windows show what it returns.
const Level& lies();
// Writes stufe to the settings file; a failed write throws ui::EIniFileException.
void schreib();
