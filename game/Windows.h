#pragma once
// The program's windows, made once in the order the program makes them: the main window
// first, then the best list and the difficulty dialog, which reach it only through what it
// offers them, and the history window when it is first opened. Start-up, the tests and the
// benchmarks all make them so.

class TForm5;

// Every unit's state and the layer's own as the program starts; before createWindows().
void resetProgramState();
// Creates Form1, Form2 and Form4 in the application; the globals point at them.
void createWindows();
// Form5, created on first use: the start-up does without it.
TForm5& historyWindow();
// After the application has freed them: the globals point at nothing any more.
void forgetWindows();
