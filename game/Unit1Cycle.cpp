// The target cycle: each tick of Timer1 shows one figure for its time and re-arms the timer
// with a pause that depends on the level. Shots are taken while the tick waits.

#include "common/Common.h"
#include "common/Levels.h"
#include "game/Unit1.h"
#include "game/Unit1Wait.h"
#include "platform/forms/TApplication.h"

namespace {
struct Depth {
    ui::TImage* picture;
    const FigurePlaces* places;
    int* index;
    std::uint8_t codeBase; // figure code of the depth's Grum
    const char* suffix;    // bitmap name suffix of the depth
};

// Figure kinds by the drawn k below 4: the code's low bits and the bitmap's stem.
struct Kind {
    std::uint8_t code;
    const char* stem;
};
constexpr Kind kinds[4] = {{0, "gr"}, {touristOffset, "fo"}, {santaOffset, "wh"}, {0, "gr"}};

// Snowmen (k = 4) have codes of their own and their bitmaps other names.
constexpr const char* snowmanName[3] = {"smg", "smm", "smk"};
} // namespace

void TForm1::showAndWait(ui::TImage& figure, std::uint32_t extra) {
    unit1.currentFigure = &figure;
    figure.SetVisible(true);
    // The figure's time starts when its frame is with the window system, not before: at the
    // moment the window system took it, so that a wait after it is not taken off the reaction.
    unit1.shownAt = PaintNow();
    const std::uint32_t deadline = ui::GetTickCount() + std::uint32_t(common.showTime) + extra;
    // Shown until the tick count has passed the deadline. Shots are handled meanwhile: a hit
    // hides the figure early and may end the game, which the tick sees when the wait is over;
    // the wait itself runs to the deadline all the same. A closed window ends it at once.
    waitTill(deadline + 1);
    figure.SetVisible(false);
}

void TForm1::showMiddleFigure() {
    showAndWait(*mitte, 0);
}

void TForm1::Timer1Timer(ui::TObject*) {
    Timer1->SetInterval(0);
    const ui::TPoint P = ScreenToClient(ui::GetCursorPos());

    if (unit1.firstFigure) {
        unit1.middleIndex = Random(5);
        unit1.figureKind = middleGrum;
        mitte->Picture().LoadFromResourceName("gr2");
        unit1.firstFigure = false;
        mitte->SetLeft(middlePositions[std::size_t(unit1.middleIndex)].x);
        mitte->SetTop(middlePositions[std::size_t(unit1.middleIndex)].y);
        showMiddleFigure();
    } else {
        // The back depth comes twice as often.
        const int d = Random(4);
        const Depth depths[3] = {
            {vorn.get(), &frontPositions, &unit1.frontIndex, frontGrum, ""},
            {mitte.get(), &middlePositions, &unit1.middleIndex, middleGrum, "2"},
            {hinten.get(), &backPositions, &unit1.backIndex, backGrum, "3"}};
        const int depth = d < 2 ? d : 2;
        const Depth& at = depths[std::size_t(depth)];

        // Never under the pointer: the player would hit it without aiming.
        do {
            *at.index = Random(5);
            const ui::TPoint place = (*at.places)[std::size_t(*at.index)];
            at.picture->SetLeft(place.x);
            at.picture->SetTop(place.y);
        } while (at.picture->BoundsRect().Contains(P));

        const int k = Random(5);
        if (k == 4) {
            unit1.figureKind = snowmanCodes[std::size_t(depth)];
            at.picture->Picture().LoadFromResourceName(snowmanName[std::size_t(depth)]);
        } else {
            const Kind& kind = kinds[std::size_t(k)];
            unit1.figureKind = std::uint8_t(at.codeBase + kind.code);
            at.picture->Picture().LoadFromResourceName(std::string(kind.stem) + at.suffix);
        }

        if (depth == 1) {
            showMiddleFigure();
        } else {
            showAndWait(*at.picture, depth == 2 ? 60 : 0);
        }
    }

    if (unit1.gameOver) {
        return;
    }
    // A letter that names no level leaves the timer off.
    if (const Level* level = findLevel(common.stufe)) {
        Timer1->SetInterval(
            std::uint32_t(level->pauseMin + (level->pauseSpread ? Random(level->pauseSpread) : 0)));
    }
}
