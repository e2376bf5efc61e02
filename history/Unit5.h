#pragma once
// The history window "Verlauf", in the best list's look: for one level at a time, the
// player's reaction times over all games as bars with the last games' drawn over them, each
// game's median and best as lines over time, and the figures median, best, 10th and 90th
// percentile and the number of games. It opens over the main window, from the best list or
// by a key, and is modal: Escape, Enter or OK close it.

#include "common/Levels.h"
#include "common/MainWindow.h"
#include "history/Records.h"
#include "history/Stats.h"
#include "platform/forms/TForm.h"
#include "platform/forms/TImage.h"
#include "platform/forms/TLabel.h"

#include <array>
#include <memory>
#include <vector>

class TPictBtn;

// The unit's state, with the values the program starts with; `unit5 = {}` starts afresh.
struct Unit5State {
    // Every game kept, read when the window opens.
    std::vector<GameRecord> games;
    // The level shown (index into levels) and its figures.
    std::size_t level = 0;
    LevelView view;
};

extern Unit5State unit5;

class TForm5 : public ui::TForm {
public:
    TForm5(ui::TComponent* owner, MainWindow& main);
    ~TForm5() override;

    std::unique_ptr<TPictBtn> ok;
    std::unique_ptr<ui::TImage> heading;
    // The level words; a click shows that level.
    std::array<std::unique_ptr<ui::TLabel>, 3> levelWords;
    // Median, best, 10 %, 90 %, games: a caption above each value.
    std::array<std::unique_ptr<ui::TLabel>, 5> figureCaptions;
    std::array<std::unique_ptr<ui::TLabel>, 5> figureValues;
    std::array<std::unique_ptr<ui::TImage>, 7> ice;

    // Reads the history and shows it for `level` until the player closes the window.
    void showHistory(const Level& level);
    // Shows another level of what was read.
    void showLevel(std::size_t index);

    // The black panels of the distribution and of the games over time.
    static constexpr ui::TRect barPanel{20, 86, 600, 286};
    static constexpr ui::TRect linePanel{20, 298, 600, 448};
    // Where the bars and the lines are drawn inside them.
    static ui::TRect barArea();
    static ui::TRect lineArea();

    void FormPaint(ui::TObject* Sender);
    void FormKeyUp(ui::TObject* Sender, std::uint16_t& Key, ui::TShiftState Shift);
    void FormMouseDown(ui::TObject* Sender, ui::TMouseButton Button, ui::TShiftState Shift, int X,
                       int Y);
    void okClick(ui::TObject* Sender);
    void levelClick(ui::TObject* Sender);

private:
    void paintBars(ui::TCanvas& c);
    void paintLines(ui::TCanvas& c);

    MainWindow& main_;
};

extern TForm5* Form5;
