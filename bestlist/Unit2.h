#pragma once
// The best-list window. It shows the ten rows of the current level's list; after a won game
// it ranks the result and takes the player's name. The rows have no store of their own: they
// are the captions of Label10 to Label19, which the best-list routines read from and write to
// the shared file.

#include "bestlist/Unit2Scramble.h"
#include "common/MainWindow.h"
#include "platform/forms/TEdit.h"
#include "platform/forms/TForm.h"
#include "platform/forms/TImage.h"
#include "platform/forms/TLabel.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TPictBtn;

// The ten rows of a list, row 1 first.
using Unit2Rows = std::array<std::u16string, 10>;

// A result the player confirmed with a name: the level's letter and the row text.
struct Unit2Entry {
    std::u16string stufe;
    std::u16string row;
};

// The unit's state, with the values the program starts with; `unit2 = {}` starts afresh.
struct Unit2State {
    // The logon name of the player.
    std::u16string userName;
    // Unscrambled "ober" of the current level: a blank and the user whose result, entered
    // last, went to row 1; else empty.
    std::u16string topHolder;
    // The result just ranked went to row 1.
    bool newTopEntry = false;
    // The row label a routine last looked up; after ranking, the new result's row.
    ui::TLabel* currentRow = nullptr;
    // The next character typed into the name field is upper-cased.
    bool capitalizeNext = true;
    // The caret blink time saved while the window is shown; 0 = nothing saved.
    std::uint32_t savedCaretBlink = 0;
    // The name field's own window procedure, called first by editWndProc.
    ui::TWndMethod oldEditProc;
    // The black area behind the rows.
    ui::TRect listFrame;
    // The entry confirmed in the open window, until it is written.
    std::optional<Unit2Entry> confirmed;
    // Entries of closed windows that could not be written (another game held the lock past
    // its deadline): written with the next write.
    std::vector<Unit2Entry> pending;
};

extern Unit2State unit2;

// The logon name of the current user.
std::u16string getUserName();
// Saves and sets the caret blink time; 0 restores the saved one.
void setCaretBlink(std::uint32_t ms);
// The ranking: the index of the row a result with this row key goes to (below every row with
// an equal key: fewer shots first, then the shorter time), or -1 when it does not enter.
int rankPlace(const Unit2Rows& rows, const std::u16string& key);

class TForm2 : public ui::TForm {
public:
    // The main window is the one the list opens from and hands back to.
    TForm2(ui::TComponent* owner, MainWindow& main);
    ~TForm2() override;

    // Components, in declaration order.
    std::unique_ptr<TPictBtn> ok;
    std::unique_ptr<ui::TLabel> Label17;
    std::unique_ptr<ui::TLabel> Label16;
    std::unique_ptr<ui::TLabel> Label15;
    std::unique_ptr<ui::TLabel> Label18;
    std::unique_ptr<ui::TLabel> Label19;
    std::unique_ptr<ui::TLabel> Label14;
    std::unique_ptr<ui::TLabel> Label13;
    std::unique_ptr<ui::TLabel> Label12;
    std::unique_ptr<ui::TLabel> Label11;
    std::unique_ptr<ui::TLabel> Label10;
    std::unique_ptr<ui::TEdit> Edit1;
    std::unique_ptr<ui::TImage> Image1;
    std::unique_ptr<ui::TLabel> Label1;
    std::unique_ptr<ui::TImage> Image2;
    std::unique_ptr<ui::TImage> Image3;
    std::unique_ptr<ui::TImage> eis;
    std::unique_ptr<ui::TLabel> Label2;
    std::unique_ptr<TPictBtn> loe;

    // Opens the player's history; it lies in the free corner beside ok.
    std::unique_ptr<ui::TLabel> verlauf;

    // The icicle pictures to the right of eis; FormCreate makes them, FormDestroy frees them.
    std::array<std::unique_ptr<ui::TImage>, 5> iceTiles;

    // Reads and verifies the current level's best list into the row labels.
    void lesen();
    // Writes the confirmed and the pending entries: under the lock, each goes into its list
    // as the file holds it now, by the ranking, and "ober" follows where it went. The rows
    // then show the current level's list as written. Raises EIniFileException, and keeps the
    // entries, when the list cannot be written.
    void schreiben();
    // Resets the current level's list to ten empty places and writes it; `onlyIfDamaged`
    // (the reset after the warning): a list found whole again under the lock is kept, and
    // shown.
    void machneu(bool onlyIfDamaged = false);
    // The component named "label" + i: Label10 to Label19 for rows 1 to 10, else null.
    ui::TLabel* dmm(int i);

    // Handlers.
    void FormCreate(ui::TObject* Sender);
    void FormShow(ui::TObject* Sender);
    void FormActivate(ui::TObject* Sender);
    void FormPaint(ui::TObject* Sender);
    void FormMouseDown(ui::TObject* Sender, ui::TMouseButton Button, ui::TShiftState Shift, int X,
                       int Y);
    void FormKeyPress(ui::TObject* Sender, char16_t& Key);
    void FormKeyUp(ui::TObject* Sender, std::uint16_t& Key, ui::TShiftState Shift);
    void FormClose(ui::TObject* Sender, ui::TCloseAction& Action);
    void FormDestroy(ui::TObject* Sender);
    void Edit1Change(ui::TObject* Sender);
    void Edit1KeyPress(ui::TObject* Sender, char16_t& Key);
    void okClick(ui::TObject* Sender);
    void loeClick(ui::TObject* Sender);
    void verlaufClick(ui::TObject* Sender);

private:
    void createComponents();
    // A step of FormShow in view mode: offers loe to the holder of row 1 of a full list.
    void offerDelete();
    void showRows(const Unit2Rows& rows);
    // A last try for the entries left pending, with no report: the window is closing.
    void writePending();
    void editWndProc(ui::TMessage& Message);

    MainWindow& main_;
};

extern TForm2* Form2;
