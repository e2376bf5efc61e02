// The timer-driven animations: the flying head and fur pieces of a hit Grum, the blinking
// "Alle erwischt", the falling Santa coat (Timer2, one at a time) and the rising snow
// (Timer3).

#include "Unit1.h"

int snowStep = 1;
int headTicks = 0;
int pieceFall = 3;
int headRise = 38;
int headDrift = 0;
int fallRest = 0;
bool headDone = true;
bool fallDone = true;

void TForm1::headStep(ui::TObject*) {
    kopf123->SetTop(kopf123->Top() - headRise);
    kopf123->SetLeft(kopf123->Left() + headDrift);
    rechts->SetTop(rechts->Top() + pieceFall);
    links->SetTop(rechts->Top() + 2 * pieceFall);
    links->SetLeft(links->Left() - 22);
    rechts->SetLeft(rechts->Left() + 22);
    --headTicks;
    // The splash shows for the first step only.
    if (headTicks < 5) {
        fleck->Hide();
    }
    if (headTicks < 1) {
        Timer2->SetInterval(0);
        kopf123->Hide();
        fleck->Hide();
        links->Hide();
        rechts->Hide();
        headDone = true;
    }
}

void TForm1::blinkStep(ui::TObject*) {
    Timer2->SetInterval(0);
    // gew lies on erw, so the text changes colour.
    gew->SetVisible(!gew->Visible());
    Timer2->SetInterval(500);
}

void TForm1::Timer2Timer(ui::TObject*) {
    currentFigure->SetTop(currentFigure->Top() + 3);
    fallRest -= 3;
    if (fallRest <= 10) {
        Timer2->SetInterval(0);
        fallDone = true;
    }
}

void TForm1::Timer3Timer(ui::TObject*) {
    const int height = snowLayer->Height() + snowStep;
    snowLayer->SetTop(snowLayer->Top() - snowStep);
    snowLayer->SetHeight(height);
    snowLayer->Picture().SetHeight(height);
    // Below the drift outline the snow is plain white.
    snowLayer->Canvas().FillRect({0, height - snowStep, snowLayer->Width(), height});
    if (snowLayer->Top() < 118) {
        Timer3->SetInterval(32);
    }
    if (snowLayer->Top() < 5) {
        Timer3->SetInterval(0);
    }
}

void TForm1::beischnee() {
    snowLayer->Hide();
    snowmanSign->Hide();
    snowLayer->SetAutoSize(true);
    snowLayer->Picture().LoadFromResourceName("sx");
    snowLayer->SetTop(Height() - snowLayer->Height() - 5);
    snowLayer->Picture().SetTransparentColor(ui::clRed);
    snowLayer->SetAutoSize(false);
    snowLayer->SetTransparent(true);
    snowLayer->Canvas().Brush().Color = ui::clWhite;
}
