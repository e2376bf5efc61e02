// The timer-driven animations: the flying head and fur pieces of a hit Grum, the blinking
// "Alle erwischt", the falling Santa coat (Timer2, one at a time) and the rising snow
// (Timer3).

#include "game/Unit1.h"

void TForm1::headStep(ui::TObject*) {
    kopf123->SetTop(kopf123->Top() - unit1.headRise);
    kopf123->SetLeft(kopf123->Left() + unit1.headDrift);
    rechts->SetTop(rechts->Top() + unit1.pieceFall);
    links->SetTop(rechts->Top() + 2 * unit1.pieceFall);
    links->SetLeft(links->Left() - 22);
    rechts->SetLeft(rechts->Left() + 22);
    --unit1.headTicks;
    // The splash shows for the first step only.
    if (unit1.headTicks < 5) {
        fleck->Hide();
    }
    if (unit1.headTicks < 1) {
        Timer2->SetInterval(0);
        kopf123->Hide();
        fleck->Hide();
        links->Hide();
        rechts->Hide();
        unit1.headDone = true;
    }
}

void TForm1::blinkStep(ui::TObject*) {
    Timer2->SetInterval(0);
    // gew lies on erw, so the text changes colour.
    gew->SetVisible(!gew->Visible());
    Timer2->SetInterval(500);
}

void TForm1::Timer2Timer(ui::TObject*) {
    unit1.currentFigure->SetTop(unit1.currentFigure->Top() + 3);
    unit1.fallRest -= 3;
    if (unit1.fallRest <= 10) {
        Timer2->SetInterval(0);
        unit1.fallDone = true;
    }
}

void TForm1::Timer3Timer(ui::TObject*) {
    const int height = snowLayer->Height() + unit1.snowStep;
    snowLayer->SetTop(snowLayer->Top() - unit1.snowStep);
    snowLayer->SetHeight(height);
    snowLayer->Picture().SetHeight(height);
    // Below the drift outline the snow is plain white.
    snowLayer->Canvas().FillRect({0, height - unit1.snowStep, snowLayer->Width(), height});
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
