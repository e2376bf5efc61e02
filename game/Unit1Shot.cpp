// Shot handling: a left click into the scene spends a cartridge, the pixel under the pointer
// decides the hit, and a hit starts the Grum effects or a penalty scene that ends the game.
// The handler usually runs nested inside the target cycle's wait and runs waits of its own.

#include "controls/PictBtn.h"
#include "game/Figures.h"
#include "game/Unit1.h"
#include "game/Unit1Wait.h"
#include "history/History.h"
#include "platform/forms/Bind.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TScreen.h"
#include "platform/sound/Sound.h"

namespace {
void playAsync(std::string_view name) {
    ui::PlaySound(name, ui::SND_RESOURCE | ui::SND_ASYNC);
}
void playSync(std::string_view name) {
    ui::PlaySound(name, ui::SND_RESOURCE);
}

std::u16string msText(std::uint32_t ms) {
    const std::string digits = std::to_string(ms);
    return std::u16string(digits.begin(), digits.end()) + u" ms";
}

// The figure on the screen at a shot, in the history's terms.
std::optional<FigureShown> figureOnScreen() {
    if (!unit1.currentFigure || !unit1.currentFigure->Visible()) {
        return std::nullopt;
    }
    const std::uint8_t code = unit1.figureKind;
    // The other codes carry the depth in bits 2-3; the snowmen come front to back.
    const int depth = isSnowman(code) ? code - snowmanCodes[0] : code >> 2;
    constexpr Depth depths[3] = {Depth::front, Depth::middle, Depth::back};
    const int* places[3] = {&unit1.frontIndex, &unit1.middleIndex, &unit1.backIndex};
    const FigureKind kind = isGrum(code)      ? FigureKind::grum
                            : isTourist(code) ? FigureKind::tourist
                            : isSanta(code)   ? FigureKind::santa
                                              : FigureKind::snowman;
    return FigureShown{depths[depth], *places[depth], kind};
}
} // namespace

bool TForm1::pixelHit(ui::TImage& figure, ui::TPoint p) {
    // What the player sees decides: scenery in front of the figure and its see-through
    // parts count as the snow or sky they show.
    const ui::TRect area = figure.BoundsRect();
    figure.Canvas().CopyRect({0, 0, figure.Width(), figure.Height()}, Canvas(), area);
    const ui::TColor c = figure.Canvas().Pixel(p.x - figure.Left(), p.y - figure.Top());
    const int r = ui::GetRValue(c);
    const int g = ui::GetGValue(c);
    const int b = ui::GetBValue(c);
    return b < r || b < g;
}

void TForm1::untenMouseDown(ui::TObject*, ui::TMouseButton Button, ui::TShiftState, int, int) {
    // The moment of the press itself (the window system's timestamp), however late the
    // handler gets to run.
    const std::uint32_t t = ui::Application.MessageTime();
    if (!unit1.gameRunning) {
        bitte->Show();
        playAsync("bump");
        return;
    }
    if (unit1.gameOver || ui::Screen.Cursor() == ui::crNone) {
        return;
    }

    if (Button == ui::TMouseButton::mbLeft && unit1.lastCartridge >= 0 && unit1.lastGrum >= 0) {
        cartridgeImages[std::size_t(unit1.lastCartridge)]->Hide();
        // Counted before the messages: a second click they deliver is a shot of its own and
        // must spend the next cartridge, not this one again. If that click has ended the game,
        // this one has nothing left to hit. A window closed meanwhile is left to the scenes.
        --unit1.lastCartridge;
        if (processPending().gameOver) {
            return;
        }
        const ui::TPoint P = ScreenToClient(ui::GetCursorPos());
        unit1.fallDone = false;
        if (unit1.currentFigure->Visible() && unit1.currentFigure->BoundsRect().Contains(P)) {
            if (pixelHit(*unit1.currentFigure, P)) {
                ui::Screen.SetCursor(ui::crNone);
                if (isGrum(unit1.figureKind)) {
                    grumHit(t);
                } else {
                    // Every spared figure hit ends the game and locks the player out.
                    historyShot(figureOnScreen(), true);
                    ende();
                    historyGameEnded(Ending::penalty);
                    Label3->SetCaption(u"");
                    Label4->SetCaption(u"");
                    Label5->Hide();
                    if (isTourist(unit1.figureKind)) {
                        touristPenalty();
                    } else if (isSanta(unit1.figureKind)) {
                        santaPenalty();
                    } else {
                        snowmanPenalty();
                    }
                    anhalten();
                    ok->Show();
                    ui::Screen.SetCursor(ui::crDefault);
                    return;
                }
            } else {
                historyShot(figureOnScreen(), false);
                playAsync("shot");
            }
        } else {
            historyShot(figureOnScreen(), false);
            if (unit1.lastCartridge >= unit1.lastGrum) {
                playAsync("shot");
            }
        }
    }

    // Fewer cartridges than open Grums: the game cannot be won any more.
    if (unit1.lastCartridge < unit1.lastGrum) {
        unit1.currentFigure->Hide();
        ende();
        historyGameEnded(Ending::ammunition);
        ui::Screen.SetCursor(ui::crNone);
        Label3->SetCaption(u"");
        Label4->SetCaption(u"");
        playSync("shot");
        playSync("en");
        alles->Show();
        if (unit1.lastCartridge < 0) {
            erledigt->Show();
        }
        muni->SetVisible(!erledigt->Visible());
        // The notices are painted before the lock; the lock sees a window closed meanwhile.
        processPending();
        anhalten();
        ok->Show();
    }
    ui::Screen.SetCursor(ui::crDefault);
}

void TForm1::grumHit(std::uint32_t t) {
    ui::TImage& figure = *unit1.currentFigure;
    const std::uint32_t reaction = t - unit1.shownAt;
    unit1.lastReaction = reaction;
    historyShot(figureOnScreen(), true, reaction);
    const int W = ClientWidth();
    Label4->SetCaption(msText(reaction));
    Label4->SetLeft((W - unit1.sideLeft - Label4->Width()) / 2 + unit1.sideLeft);
    if (reaction < unit1.bestTime) {
        Label3->SetCaption(msText(reaction));
        unit1.bestTime = reaction;
        Label3->SetLeft((W - unit1.sideLeft - Label3->Width()) / 2 + unit1.sideLeft);
    }

    const char* head = "k1";
    unit1.headRise = 38;
    if (unit1.figureKind == middleGrum) {
        head = "k2";
        unit1.headRise = 29;
    } else if (unit1.figureKind == backGrum) {
        head = "k3";
        unit1.headRise = 10;
    }
    const int m = Random(3) - 1;
    unit1.headDrift = m < 0 ? -17 : (m == 0 ? 0 : 15);
    unit1.pieceFall = Random(10) + 3;

    kopf123->Picture().LoadFromResourceName(head);
    kopf123->SetLeft(figure.Left() + (figure.Width() - kopf123->Width()) / 2);
    kopf123->SetTop(figure.Top() - 12);
    links->SetTop(figure.Top() + 55);
    links->SetLeft(figure.Left() - 12);
    rechts->SetTop(links->Top());
    rechts->SetLeft(figure.Left() + figure.Width());
    kopf123->Show();
    links->Show();
    rechts->Show();
    unit1.headDone = false;
    unit1.headTicks = 6;
    fleck->SetLeft(kopf123->Left());
    fleck->SetTop(figure.Top() + 18);
    fleck->Show();

    Timer2->OnTimer = ui::Bind(this, &TForm1::headStep);
    Timer2->SetInterval(18);
    playAsync("ex");

    grumIcons[std::size_t(unit1.lastGrum)]->Hide();
    --unit1.lastGrum;
    figure.Hide();
    // Further clicks meanwhile are ignored (the cursor is hidden) and Timer1's tick is the
    // handler this one runs in, so only a closed window can have changed anything: then the
    // game still ends as won, but nobody is left to be shown the star.
    processPending();
    const bool closing = waitUntil([] { return unit1.headDone; }).closing;

    if (unit1.lastGrum < 0) {
        ende();
        historyGameEnded(Ending::allCaught);
        if (closing) {
            return;
        }
        ui::Sleep(600);
        playAsync("app");
        unit1.resultWaiting = true;
        huf->Show();
        gew->Show();
        erw->Show();
        Timer2->OnTimer = ui::Bind(this, &TForm1::blinkStep);
        Timer2->SetInterval(500);
        // The star blinks meanwhile; nobody is left to offer the list once the window closed.
        if (waitTill(ui::GetTickCount() + 2000).closing) {
            return;
        }
        liststelle();
        liste->Show();
        ok->Show();
        ui::SetCursorPos(Left() + liste->Left() + liste->Width() / 2,
                         Top() + liste->Top() + liste->Height() / 2);
    }
}

void TForm1::drawOverFigure(const char* bitmap, bool transparent) {
    // Replaces what the pixel test copied into the figure picture.
    scratchBitmap->LoadFromResourceName(bitmap);
    scratchBitmap->SetTransparent(transparent);
    unit1.currentFigure->Canvas().StretchDraw(
        {0, 0, unit1.currentFigure->Width(), unit1.currentFigure->Height()}, *scratchBitmap);
}

void TForm1::touristPenalty() {
    // In each scene the game is already over and the cursor hidden, so clicks change nothing;
    // a window closed meanwhile ends the scene, which nobody is left to see.
    drawOverFigure("tot", true);
    if (processPending().closing) {
        return;
    }
    playSync("both");
    for (auto& bar : barImages) {
        bar->Show();
    }
    schuss->Show();
    unit1.currentFigure->Hide();
    if (processPending().closing) {
        return;
    }
    playSync("zu");
}

void TForm1::santaPenalty() {
    drawOverFigure("totw", false);
    unit1.fallRest = unit1.currentFigure->Height();
    if (processPending().closing) {
        return;
    }
    playAsync("wei");
    Timer2->OnTimer = ui::Bind(this, &TForm1::Timer2Timer);
    Timer2->SetInterval(unit1.figureKind == frontSanta ? 10 : 17);
    if (waitUntil([] { return unit1.fallDone; }).closing) {
        return;
    }
    unit1.currentFigure->Hide();
    nowei->Show();
    kappe->Show();
    stil->Show();
    ui::Sleep(250);
    if (processPending().closing) {
        return;
    }
    playSync("zsch");
}

void TForm1::snowmanPenalty() {
    drawOverFigure("mat", false);
    if (processPending().closing) {
        return;
    }
    playAsync("pow");
    ui::Sleep(130);
    drawOverFigure("mat2", false);
    if (processPending().closing) {
        return;
    }
    ui::Sleep(150);
    unit1.currentFigure->Hide();
    if (processPending().closing) {
        return;
    }
    ui::Sleep(400);
    snowmanSign->Show();
    snowLayer->Show();
    unit1.snowStep = 1;
    Timer3->SetInterval(31);
}
