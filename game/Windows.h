#pragma once
// The program's three windows, made once in the order the program makes them: the main window
// first, then the best list and the difficulty dialog, which reach it only through what it
// offers them. Start-up, the tests and the benchmarks all make them so.

// Every unit's state and the layer's own as the program starts; before createWindows().
void resetProgramState();
// Creates Form1, Form2 and Form4 in the application; the globals point at them.
void createWindows();
// After the application has freed them: the globals point at nothing any more.
void forgetWindows();
