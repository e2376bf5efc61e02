// The history window: its layout in the best list's colours and fonts, the bars and lines it
// paints from the level's figures, choosing the level, closing and dragging.

#include "common/Look.h"
#include "controls/Components.h"
#include "controls/PictBtn.h"
#include "controls/PictFaces.h"
#include "history/History.h"
#include "history/Unit5.h"
#include "platform/forms/Bind.h"
#include "platform/forms/TApplication.h"
#include "platform/sound/Sound.h"

#include <algorithm>
#include <string>

TForm5* Form5 = nullptr;
Unit5State unit5;

namespace {
constexpr int clientWidth = 620;
constexpr int clientHeight = 560;
// The last games' bars stand inside the bars of all games, in the frame's light blue.
constexpr ui::TColor allColor = ui::clYellow;
constexpr ui::TColor recentColor = windowColor;
constexpr ui::TColor medianColor = ui::clYellow;
constexpr ui::TColor bestColor = ui::clLime;

// Widens char by char, which is right for ASCII only; here it gets digits.
std::u16string ascii(const std::string& s) {
    return std::u16string(s.begin(), s.end());
}

std::u16string msText(const std::optional<std::uint32_t>& ms) {
    return ms ? ascii(std::to_string(*ms)) + u" ms" : u"-";
}

// A line two pixels wide, from point to point.
void line(ui::TCanvas& c, ui::TPoint a, ui::TPoint b) {
    // At least one step, so that two equal points draw a dot instead of dividing by zero. From (0,
    // 0) to (10, 4) there are 10 steps, and step 5 lands on (5, 2).
    const int steps = std::max({std::abs(b.x - a.x), std::abs(b.y - a.y), 1});
    for (int i = 0; i <= steps; ++i) {
        const int x = a.x + (b.x - a.x) * i / steps;
        const int y = a.y + (b.y - a.y) * i / steps;
        c.FillRect({x - 1, y - 1, x + 1, y + 1});
    }
}

// The text starts 14 pixels after x; the legend positions in paintBars and paintLines count on
// that. The brush keeps the swatch's colour afterwards, so callers set their own before they fill.
void swatch(ui::TCanvas& c, int x, int y, ui::TColor colour, const std::u16string& text) {
    c.Brush().Color = colour;
    c.FillRect({x, y + 4, x + 10, y + 14});
    c.TextOut(x + 14, y, text);
}
} // namespace

TForm5::TForm5(ui::TComponent* owner, MainWindow& main) : ui::TForm(owner, "Form5"), main_(main) {
    BeginLoading();
    SetVisible(false);
    SetPosition(ui::TPosition::poDesigned);
    SetKeyPreview(true);
    SetColor(listColor);
    SetCursor(cursorArrow);
    SetClientWidth(clientWidth);
    SetClientHeight(clientHeight);
    OnKeyUp = ui::Bind(this, &TForm5::FormKeyUp);
    // Must be set before the images are made: they copy this handler, so that a press on them
    // reaches FormMouseDown too.
    OnMouseDown = ui::Bind(this, &TForm5::FormMouseDown);
    OnPaint = ui::Bind(this, &TForm5::FormPaint);

    // The icicles along the top edge, as on the best list.
    for (std::size_t i = 0; i < ice.size(); ++i) {
        ice[i] = std::make_unique<ui::TImage>(this);
        ice[i]->SetAutoSize(true);
        ice[i]->SetTransparent(true);
        ice[i]->Picture().LoadFromResourceName("eis");
        // The width is that of the loaded picture, so this comes after loading.
        ice[i]->SetLeft(int(i) * ice[i]->Width());
        ice[i]->OnMouseDown = OnMouseDown;
        ice[i]->SetParent(this);
    }

    // The heading lies over the icicles, as the best list's does.
    heading = std::make_unique<ui::TImage>(this, "heading");
    heading->SetAutoSize(true);
    heading->SetTransparent(true);
    heading->Picture().LoadFromResourceName("FORM5_IMAGE1");
    heading->SetLeft((clientWidth - heading->Width()) / 2);
    heading->SetTop(30);
    heading->OnMouseDown = OnMouseDown;
    heading->SetParent(this);

    // Sums the words' widths with 24 pixels between them and none after the last. Widths of 40, 50
    // and 60 give 198, so the line starts at (620 - 198) / 2 = 211.
    int x = 0;
    for (std::size_t i = 0; i < levelWords.size(); ++i) {
        auto& word = levelWords[i];
        word = std::make_unique<ui::TLabel>(this, "level" + std::to_string(i));
        setFont(word->Font(), {"Arial", -13, {.italic = true}, listHeaderColor});
        word->SetTransparent(true);
        word->SetCaption(levels[i].label);
        word->SetCursor(cursorHand);
        word->SetTop(62);
        word->OnClick = ui::Bind(this, &TForm5::levelClick);
        word->SetParent(this);
        x += word->Width() + (i + 1 < levelWords.size() ? 24 : 0);
    }
    // The three words centred as one line.
    int left = (clientWidth - x) / 2;
    for (auto& word : levelWords) {
        word->SetLeft(left);
        left += word->Width() + 24;
    }

    // In the same order as the values in showLevel; the two lists are matched by index alone.
    const char16_t* captions[] = {u"Median", u"Beste", u"10 %", u"90 %", u"Spiele"};
    // (600 - 20) / 5 = 116 pixels for each figure.
    const int column = (barPanel.right - barPanel.left) / int(figureCaptions.size());
    for (std::size_t i = 0; i < figureCaptions.size(); ++i) {
        auto& caption = figureCaptions[i];
        caption = std::make_unique<ui::TLabel>(this);
        setFont(caption->Font(), {"Arial", -13, {.italic = true}, ui::clWhite});
        caption->SetTransparent(true);
        caption->SetCaption(captions[i]);
        caption->SetLeft(barPanel.left + column * int(i) + (column - caption->Width()) / 2);
        caption->SetTop(458);
        caption->SetParent(this);
        auto& value = figureValues[i];
        value = std::make_unique<ui::TLabel>(this);
        setFont(value->Font(), {"Courier New", -20, {.italic = true}, ui::clYellow});
        value->SetTransparent(true);
        // Only the top is fixed here. The text and the left edge change with the level, so
        // showLevel sets them.
        value->SetTop(475);
        value->SetParent(this);
    }

    ok = std::make_unique<TPictBtn>(this, "ok");
    ok->SetBounds(0, 0, 74, 33);
    setUpPictBtn(*ok, "FORM2_OK", pbNotEnabled, true, cursorHand);
    ok->SetCaption(u"OK");
    ok->SetLeft((clientWidth - ok->Width()) / 2);
    ok->SetTop(clientHeight - 17 - ok->Height());
    ok->OnClick = ui::Bind(this, &TForm5::okClick);
    ok->SetParent(this);

    // The pen is set once, here; FormPaint draws the window's frame with it.
    Canvas().Pen().Color = windowColor;
    Canvas().Pen().Width = 3;
    EndLoading();
}

TForm5::~TForm5() = default;

// The panel less room for the title and legend above and the ms scale below: {32, 114, 588, 264}.
ui::TRect TForm5::barArea() {
    return {barPanel.left + 12, barPanel.top + 28, barPanel.right - 12, barPanel.bottom - 22};
}

// The wider left margin holds the ms labels and their ticks: {68, 328, 588, 436}.
ui::TRect TForm5::lineArea() {
    return {linePanel.left + 48, linePanel.top + 30, linePanel.right - 12, linePanel.bottom - 12};
}

// The games are read once per opening, and changing the level works on that copy. showLevel has to
// run before ShowModal, since painting reads unit5.view. The window is centred over the main
// window: with that at 100 and 800 wide, a width of 620 puts the left edge at 190.
void TForm5::showHistory(const Level& level) {
    unit5.games = historyGames();
    showLevel(levelIndex(level));
    const ui::TRect main = main_.windowRect();
    SetLeft(main.left + (main.Width() - Width()) / 2);
    SetTop(main.top + (main.Height() - Height()) / 2);
    ShowModal();
}

// Recomputes the view from unit5.games and brings the labels and the painting in line with it. The
// index must be below levels.size().
void TForm5::showLevel(std::size_t index) {
    unit5.level = index;
    unit5.view = viewOf(unit5.games, levels[index]);
    for (std::size_t i = 0; i < levelWords.size(); ++i) {
        levelWords[i]->Font().SetColor(i == index ? ui::clWhite : listHeaderColor);
    }
    const LevelFigures& f = unit5.view.figures;
    const std::u16string values[] = {msText(f.median), msText(f.best), msText(f.p10), msText(f.p90),
                                     ascii(std::to_string(f.games))};
    const int column = (barPanel.right - barPanel.left) / int(figureValues.size());
    for (std::size_t i = 0; i < figureValues.size(); ++i) {
        // The caption goes first, because centring uses the label's width with the new text.
        figureValues[i]->SetCaption(values[i]);
        figureValues[i]->SetLeft(barPanel.left + column * int(i) +
                                 (column - figureValues[i]->Width()) / 2);
    }
    // The bars and lines are no controls of their own; they change only when FormPaint runs again.
    InvalidateRect(ClientRect());
}

void TForm5::FormPaint(ui::TObject*) {
    ui::TCanvas& c = Canvas();
    // The last painting left the brush clear, so it has to be made solid again before the panels
    // are filled.
    c.Brush().Style = ui::TBrushStyle::bsSolid;
    c.Brush().Color = ui::clBlack;
    c.FillRect(barPanel);
    c.FillRect(linePanel);
    setFont(c.Font(), {"Arial", -13, {.italic = true}, ui::clWhite});
    // Without this, text would be drawn on boxes in whatever colour the brush has at the time.
    c.SetBkModeTransparent(true);
    paintBars(c);
    paintLines(c);
    // A clear brush makes the rectangle a mere frame; a solid one would cover everything painted
    // so far.
    c.Brush().Style = ui::TBrushStyle::bsClear;
    c.Rectangle(1, 0, ClientWidth() - 1, ClientHeight() - 1);
}

// Needs a view filled by showLevel: without bins the slot width would divide by zero.
void TForm5::paintBars(ui::TCanvas& c) {
    const LevelView& v = unit5.view;
    c.TextOut(barPanel.left + 12, barPanel.top + 6, u"Reaktionszeiten in ms");
    // Measured back from the panel's right edge: both texts, 14 pixels before each for its swatch,
    // and a gap of 16 between the entries.
    const int legend = barPanel.right - 12 - c.TextWidth(u"alle Spiele") -
                       c.TextWidth(u"letzte 20 Spiele") - 14 * 2 - 16;
    swatch(c, legend, barPanel.top + 6, allColor, u"alle Spiele");
    swatch(c, legend + 14 + c.TextWidth(u"alle Spiele") + 16, barPanel.top + 6, recentColor,
           u"letzte 20 Spiele");

    const ui::TRect area = barArea();
    const int bins = int(v.allTime.size());
    // Whole pixels per bin, with the rest split between both sides: 22 bins in 556 pixels get 25
    // each, and 3 stay free on the left.
    const int slot = area.Width() / bins;
    const int left = area.left + (area.Width() - slot * bins) / 2;
    // The ms scale below the bars.
    for (int ms = 0; ms <= v.rangeMs(); ms += 200) {
        const std::u16string text = ascii(std::to_string(ms));
        // 200 ms are four bins, so each tick falls on the left edge of a bin.
        const int x = left + ms / LevelView::binMs * slot;
        c.Brush().Color = listHeaderColor;
        c.FillRect({x, area.bottom, x + 1, area.bottom + 4});
        c.TextOut(x - c.TextWidth(text) / 2, area.bottom + 4, text);
    }

    // The scale is still drawn for a level without hits, but the shares below would divide by
    // zero.
    if (v.figures.hits == 0) {
        const std::u16string none = u"Noch keine Treffer auf dieser Stufe";
        c.TextOut(area.left + (area.Width() - c.TextWidth(none)) / 2,
                  area.top + area.Height() / 2 - 8, none);
        return;
    }
    // Both as shares of their own hits, so that the last games' shape compares with all.
    int recentHits = 0;
    for (int n : v.recent) {
        recentHits += n;
    }
    // The highest share in either series fills the area's height. With at least one hit some bin
    // is above zero, so heightOf can divide by it.
    double top = 0;
    for (int i = 0; i < bins; ++i) {
        top = std::max(top, double(v.allTime[std::size_t(i)]) / v.figures.hits);
        // The last games may all be without hits while older ones have some.
        if (recentHits) {
            top = std::max(top, double(v.recent[std::size_t(i)]) / recentHits);
        }
    }
    // In an area 150 high with a top share of 0.25, a share of 0.1 gives a bar of 60 pixels.
    const auto heightOf = [&](double share) { return int(share / top * area.Height() + 0.5); };
    for (int i = 0; i < bins; ++i) {
        const int x = left + i * slot;
        const int all = heightOf(double(v.allTime[std::size_t(i)]) / v.figures.hits);
        c.Brush().Color = allColor;
        c.FillRect({x + 1, area.bottom - all, x + slot - 1, area.bottom});
        if (recentHits) {
            const int recent = heightOf(double(v.recent[std::size_t(i)]) / recentHits);
            c.Brush().Color = recentColor;
            // A quarter of the slot is left free on both sides: in a slot of 25 this bar is 11
            // wide inside one of 23. It is drawn second, so it stays visible and may rise above
            // the yellow bar.
            c.FillRect(
                {x + slot / 4 + 1, area.bottom - recent, x + slot - slot / 4 - 1, area.bottom});
        }
    }
}

// Games are spaced evenly by their place in the list, not by the time they started.
void TForm5::paintLines(ui::TCanvas& c) {
    const std::vector<GamePoint>& games = unit5.view.perGame;
    c.TextOut(linePanel.left + 12, linePanel.top + 6, u"Median und Bestzeit je Spiel in ms");
    const int legend =
        linePanel.right - 12 - c.TextWidth(u"Median") - c.TextWidth(u"Bestzeit") - 14 * 2 - 16;
    swatch(c, legend, linePanel.top + 6, medianColor, u"Median");
    swatch(c, legend + 14 + c.TextWidth(u"Median") + 16, linePanel.top + 6, bestColor, u"Bestzeit");
    if (games.empty()) {
        return;
    }

    // The scale in whole 100 ms around every game's best and median.
    std::uint32_t lo = games.front().best;
    std::uint32_t hi = games.front().median;
    for (const GamePoint& g : games) {
        // A game's best is never above its median, so the bests alone give the lower end and the
        // medians the upper.
        lo = std::min(lo, g.best);
        hi = std::max(hi, g.median);
    }
    lo = lo / 100 * 100;
    // Goes up even from a whole hundred: 587 gives 600, and 600 gives 700. So hi is always above
    // lo, and yOf never divides by zero.
    hi = (hi / 100 + 1) * 100;
    const ui::TRect area = lineArea();
    const auto yOf = [&](std::uint32_t ms) {
        // The subtraction is unsigned, so ms must not be below lo. From 300 to 600 in a height of
        // 108, 450 lies 150 * 107 / 300 = 53 pixels above the bottom row.
        return area.bottom - 1 - int(std::int64_t(ms - lo) * (area.Height() - 1) / (hi - lo));
    };
    const auto xOf = [&](std::size_t i) {
        // A single game stands in the middle; the other branch would divide by zero for it. With
        // five games, the third is at 68 + 2 * 519 / 4 = 327.
        return games.size() == 1 ? area.left + area.Width() / 2
                                 : area.left + int(std::int64_t(i) * (area.Width() - 1) /
                                                   std::int64_t(games.size() - 1));
    };
    for (std::uint32_t ms : {lo, (lo + hi) / 2, hi}) {
        const std::u16string text = ascii(std::to_string(ms));
        const int y = yOf(ms);
        c.Brush().Color = listHeaderColor;
        c.FillRect({area.left - 6, y, area.left - 2, y + 1});
        c.TextOut(area.left - 8 - c.TextWidth(text), y - 8, text);
    }
    // The bests come second and so lie on top where both lines meet.
    for (const auto& [colour, best] : {std::pair{medianColor, false}, std::pair{bestColor, true}}) {
        c.Brush().Color = colour;
        for (std::size_t i = 0; i < games.size(); ++i) {
            const std::uint32_t ms = best ? games[i].best : games[i].median;
            const ui::TPoint p{xOf(i), yOf(ms)};
            if (i == 0) {
                // Marks the first game with a dot; with one game it is all there is to see.
                line(c, p, p);
            } else {
                const std::uint32_t before = best ? games[i - 1].best : games[i - 1].median;
                line(c, {xOf(i - 1), yOf(before)}, p);
            }
        }
    }
}

// Key preview brings the keys here before the focused control gets them. A key that was used is
// set to 0 so that nothing else acts on it.
void TForm5::FormKeyUp(ui::TObject* Sender, std::uint16_t& Key, ui::TShiftState) {
    if (Key == ui::VK_ESCAPE) {
        Key = 0;
        ui::PlaySound("ed", ui::SND_RESOURCE | ui::SND_ASYNC);
        Close();
    } else if (Key == ui::VK_RETURN) {
        Key = 0;
        okClick(Sender);
    } else if (Key == ui::VK_LEFT || Key == ui::VK_RIGHT) {
        const std::size_t n = levels.size();
        // Wraps round at both ends. Left adds n - 1 rather than subtracting 1, which would
        // underflow at 0: with three levels, (0 + 2) % 3 = 2.
        showLevel((unit5.level + (Key == ui::VK_LEFT ? n - 1 : 1)) % n);
        Key = 0;
    }
}

void TForm5::levelClick(ui::TObject* Sender) {
    for (std::size_t i = 0; i < levelWords.size(); ++i) {
        // All the words share this handler, so the sender tells which one was clicked. The level
        // already shown is skipped and costs no new computation.
        if (Sender == levelWords[i].get() && i != unit5.level) {
            main_.mini(1);
            showLevel(i);
        }
    }
}

void TForm5::okClick(ui::TObject*) {
    main_.mini(1);
    Close();
}

// Lets the player drag the window by its surface, except on the OK button. The mouse capture is
// released first so that the window move can take over the mouse.
void TForm5::FormMouseDown(ui::TObject*, ui::TMouseButton Button, ui::TShiftState, int X, int Y) {
    if (!ui::PtInRect(ok->BoundsRect(), {X, Y}) && Button == ui::TMouseButton::mbLeft) {
        ui::ReleaseCapture();
        Perform(ui::WM_SYSCOMMAND, ui::SC_DRAGMOVE);
    }
}
