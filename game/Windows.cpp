#include "game/Windows.h"

#include "bestlist/Unit2.h"
#include "common/Common.h"
#include "dialogs/Unit4.h"
#include "game/Unit1.h"
#include "platform/StartingState.h"
#include "platform/TApplication.h"

void resetProgramState() {
    unit1 = {};
    unit2 = {};
    unit4 = {};
    common = {};
    ui::RestoreStartingState();
}

void createWindows() {
    Form1 = &ui::Application.CreateForm<TForm1>();
    Form2 = &ui::Application.CreateForm<TForm2>(*Form1);
    Form4 = &ui::Application.CreateForm<TForm4>(*Form1);
}

void forgetWindows() {
    Form1 = nullptr;
    Form2 = nullptr;
    Form4 = nullptr;
}
