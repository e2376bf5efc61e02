#pragma once
// The program's windows, made once in the order the program makes them: the main window
// first, then the best list, the difficulty dialog and the history, which reach it only
// through what it offers them. Start-up, the tests and the benchmarks all make them so.

// Creates Form1, Form2, Form4 and Form5 in the application; the globals point at them.
void createWindows();
// After the application has freed them: the globals point at nothing any more.
void forgetWindows();
