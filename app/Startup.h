#pragma once
// The program body: the single-instance rule, the screen-size gate, the windows and the
// message loop. It takes the backend, so that tests can run the whole start-up headless.

#include "platform/forms/Backend.h"

#include <memory>

// Runs the program on `backend` until its main window (or the notice window) closes.
// Returns the process exit code.
int StartProgram(std::unique_ptr<ui::Backend> backend);

// First thing in main, while a setgid program still has its group: opens the machine-wide
// best-list files, then gives every privilege up for good, before any library runs. False
// when the privilege cannot be given up.
bool TakeSharedFiles();
