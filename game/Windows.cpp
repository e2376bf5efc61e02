/*
 * Resets the program's global state and creates, hands out and forgets its windows. Form1 comes
 * first because the other windows are constructed with a reference to it.
 */
#include "game/Windows.h"

#include "bestlist/Unit2.h"
#include "common/Common.h"
#include "dialogs/Unit4.h"
#include "game/Unit1.h"
#include "history/History.h"
#include "history/Unit5.h"
#include "platform/forms/TApplication.h"
#include "platform/sound/StartingState.h"

void resetProgramState() {
    unit1 = {};
    unit2 = {};
    unit4 = {};
    unit5 = {};
    history = {};
    common = {};
    ui::RestoreStartingState();
}

void createWindows() {
    Form1 = &ui::Application.CreateForm<TForm1>();
    Form2 = &ui::Application.CreateForm<TForm2>(*Form1);
    Form4 = &ui::Application.CreateForm<TForm4>(*Form1);
}

TForm5& historyWindow() {
    // Only a null Form5 creates a window, so forgetWindows() has to clear it too.
    if (!Form5) {
        Form5 = &ui::Application.CreateForm<TForm5>(*Form1);
    }
    return *Form5;
}

void forgetWindows() {
    Form1 = nullptr;
    Form2 = nullptr;
    Form4 = nullptr;
    Form5 = nullptr;
}
